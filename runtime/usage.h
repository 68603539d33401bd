#pragma once

#include "runtime/fixed_string.h"

// The "/?" switch every program answers with what it does and what it takes.

// The next blank-separated word of a command tail from at, which moves past
// it; an empty word at the end.
StringRef NextWord(StringRef tail, u16& at);
// True when a blank-separated word of the command tail is "/?" or "-?".
bool AsksForUsage(StringRef commandTail);
// The program's own command tail, from its PSP.
FixedString<127> ProgramCommandTail();
bool CommandLineAsksForUsage();
// Writes the text to standard output, so that it can be redirected; lines
// end in CR LF in the text itself.
void WriteUsage(StringRef text);
