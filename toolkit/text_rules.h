#pragma once

#include "runtime/fixed_string.h"

// count copies of c, cut to 255.
String255 RepeatChar(char c, u16 count);

// A directory ends in a backslash unless it is empty or ends in a colon or a
// backslash already; a full string stays as it is.
template <u8 N>
void EnsureBackslash(FixedString<N>& dir) {
    if (!dir.IsEmpty() && dir.Last() != ':' && dir.Last() != '\\') dir.Append('\\');
}
