#pragma once

#include "runtime/fixed_string.h"
#include "runtime/types.h"

// DOS names as text: the one place that knows where a backslash goes. A
// directory names its drive's current directory when it is empty or is a
// drive and its colon alone ("C:"), so nothing is put after either.

constexpr char DriveColon = ':';
constexpr char PathBackslash = '\\';

// A directory as DOS reports it with its drive: "X:\" and at most 64 more.
constexpr u8 DosDirectoryMax = 67;
using DosDirectory = FixedString<DosDirectoryMax>;
// A full file name: a directory, a backslash and an 8.3 name.
constexpr u8 DosPathMax = 79;
using DosPathName = FixedString<DosPathMax>;
// A full file name followed by the NUL that DOS takes as its end: Text is
// then the name DOS is handed.
using DosPathText = FixedString<DosPathMax + 1>;

// "X:\" alone, the root of a named drive.
bool IsDriveRoot(StringRef path);

// Whether a name joined to dir needs a backslash between them: not when dir
// is empty or ends in a colon or a backslash.
bool NeedsBackslash(StringRef dir);

// dir, a backslash when it needs one, and name; false, out unchanged, when
// that does not fit.
template <u8 N>
bool JoinPath(StringRef dir, StringRef name, FixedString<N>& out) {
    u16 separator = NeedsBackslash(dir) ? 1 : 0;
    if (dir.Length + separator + name.Length > N) return false;
    out = dir;
    if (separator != 0) out.Append(PathBackslash);
    out.Append(name);
    return true;
}

// Gives dir its trailing backslash when it needs one; a full dir stays as it is.
template <u8 N>
void EnsureBackslash(FixedString<N>& dir) {
    if (NeedsBackslash(dir)) dir.Append(PathBackslash);
}

// dir without one trailing backslash; a drive's root keeps its own, as "X:"
// alone would name the drive's current directory. A lone backslash becomes empty.
StringRef WithoutBackslash(StringRef dir);

// What follows the last backslash or the drive's colon: the file's own name.
StringRef LastPart(StringRef path);

// The directory that holds dir (a trailing backslash ignored): the root keeps
// its backslash ("C:\A" gives "C:\", "\A" gives "\"), and a root, a drive
// alone or an empty dir is its own parent.
StringRef ParentDirectory(StringRef dir);

// name with each "/" a backslash, as DOS programs take "/" for a switch;
// cut at DosPathMax.
DosPathName WithBackslashes(StringRef name);

// A name with "?" or "*" in it is a pattern, not a file.
bool HasWildcard(StringRef name);

// The command tail EXEC hands a child: the length, the text and a CR that the
// length does not count; the bytes after the CR are zero.
constexpr char CommandTailEnd = 0x0D;
struct CommandTail {
    static constexpr u8 MaxText = 126;
    u8 Length;
    char Text[MaxText + 1];
};
static_assert(sizeof(CommandTail) == 128);

// Text longer than a tail can carry is cut at its limit.
CommandTail MakeCommandTail(StringRef text);
constexpr bool CommandTailFits(StringRef text) { return text.Length <= CommandTail::MaxText; }
