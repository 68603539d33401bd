#pragma once

#include "runtime/fixed_string.h"
#include "runtime/types.h"

// The names the installer works with, made from what DOS reports and what the
// user typed. Nothing here is validated: DOS decides what it accepts.

// The directory every file is copied from: the current drive and directory
// ("X:\DIR"), always ending in a backslash.
String255 MakeInstallSource(StringRef driveDirectory);

// The first character of the drive answer, as typed, and ":".
String255 MakeTargetDrive(StringRef answer);

// The directory answer with one leading backslash made sure of and one
// trailing backslash dropped, so that a lone backslash becomes empty.
String255 MakeTargetDir(StringRef answer);

// A command tail as DOS EXEC takes it: the length, the text and a CR that the
// length does not count.
struct CommandTail {
    static constexpr u8 MaxText = 126;
    u8 Length;
    char Text[MaxText + 1];
};
static_assert(sizeof(CommandTail) == 128);

// Text longer than a tail can carry is cut at its limit.
CommandTail MakeCommandTail(StringRef text);

// source + "*.*": every file of the distribution directory.
String255 MakeSourcePattern(StringRef installSource);

// "/c copy " + the source pattern: COPY with no destination, into the current
// directory.
String255 MakeCopyCommand(StringRef installSource);
