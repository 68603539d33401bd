#pragma once

#include "runtime/fixed_string.h"

// Where a tool's output line points: a file and a position in it.
struct MessagePlace {
    StringRef File;  // within the line
    u16 Line = 1;
    u16 Column = 1;  // 1 when the line gives none
};

// Recognises the message formats of command-line compilers and assemblers:
//   file(line): text   file(line,col): text   file(line) text
//   file:line: text    file:line:col: text    (a drive letter belongs to the file)
//   Error file line: text     Warning W8004 file line: text
//   **Error** file(line) text *Warning* file(line) text
// The file must be a name with an extension. A message that starts with its
// file starts in the first column (an indented line is source text a compiler
// echoed); blanks before one that starts with its kind are skipped.
// Positions of 0 count as 1.
bool RecognizeMessage(StringRef line, MessagePlace& place);
