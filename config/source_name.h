#pragma once

#include "runtime/fixed_string.h"

// The characters after the first ".", at most 3; empty when none follows it.
FixedString<3> SourceExtOf(StringRef name);
// The characters before the first ".", at most 8; empty when there is no ".".
FixedString<8> SourceBaseOf(StringRef name);

bool HasWildcard(StringRef name);

// What is wrong with a source name, in the order the checks are made.
enum class SourceNameProblem : u8 {
    None,
    Empty,
    NoExtension,
    WildcardExtension,
};

SourceNameProblem CheckSourceName(StringRef name, StringRef ext);
// The notice shown for a problem; empty for None.
StringRef SourceNameNotice(SourceNameProblem problem);
