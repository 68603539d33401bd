#pragma once

#include "runtime/dos.h"
#include "runtime/fixed_string.h"

// A source name may carry a drive and directories; its extension is that of
// the last part, the file's own name: C:\A.B\Y.PAS has the extension PAS.

// The characters after the first "." of the file's own name up to the next
// ".", at most 3; empty when none follows it.
FixedString<3> SourceExtOf(StringRef name);
// The characters before the first ".", at most 8; empty when there is no ".".
FixedString<8> SourceBaseOf(StringRef name);

// What is wrong with a source name, in the order the checks are made.
enum class SourceNameProblem : u8 {
    None,
    Empty,
    NoExtension,
    WildcardExtension,
    ForbiddenCharacter,  // one that no DOS name holds: a blank or + , ; = [ ] " / | < >,
                         // or one that leads out of the directory: \ :
    LongBase,            // more than 8 characters before the first "."
};

SourceNameProblem CheckSourceName(StringRef name, StringRef ext);

// What makes a name given with its path, as on DUVSHELL's command line, one
// that no directory can hold as a source file, in the order the checks are made.
enum class SourcePathProblem : u8 {
    None,
    Wildcard,            // a "*" or "?" anywhere
    ForbiddenCharacter,  // anywhere: one of the field's, or a ":" that does not follow the drive letter
    NoFileName,          // the path ends in a directory: "C:", "SRC\"
    LongBase,            // more than 8 characters before the first "."
    NoExtension,
    LongExtension,       // more than 3 characters after the "."
    SecondDot,
};

SourcePathProblem CheckSourcePath(StringRef path);
// The character a ForbiddenCharacter problem of path names.
char ForbiddenPathCharOf(StringRef path);

using SourceNotice = FixedString<60>;
// The notice shown for a problem of name; empty for None.
SourceNotice SourceNameNotice(SourceNameProblem problem, StringRef name);

// The notice for a source file that DOS could not create.
String255 SourceNotCreatedNotice(StringRef name, Dos::Error error);
