/*
 * Takes DOS names apart and builds them as text alone, never asking DOS whether they exist.
 * ParentDirectory rests on LastPart and WithoutBackslash, and checks for roots first so that
 * neither strips one.
 */
#include "runtime/dos_path.h"

namespace {

constexpr u16 DriveLength = 2;  // "X:"

bool NamesDrive(StringRef path) { return path.Length >= DriveLength && path[1] == DriveColon; }

}  // namespace

bool IsDriveRoot(StringRef path) {
    return path.Length == DriveLength + 1 && NamesDrive(path) && path[DriveLength] == PathBackslash;
}

bool NeedsBackslash(StringRef dir) {
    if (dir.IsEmpty()) return false;
    char last = dir[u16(dir.Length - 1)];
    return last != DriveColon && last != PathBackslash;
}

StringRef WithoutBackslash(StringRef dir) {
    if (dir.IsEmpty() || dir[u16(dir.Length - 1)] != PathBackslash || IsDriveRoot(dir)) return dir;
    return dir.Left(u16(dir.Length - 1));
}

// Each separator moves the start past itself: "C:\A\B.TXT" ends with start at 5. A trailing
// backslash gives an empty part.
StringRef LastPart(StringRef path) {
    u16 start = 0;
    for (u16 i = 0; i < path.Length; ++i)
        if (path[i] == PathBackslash || path[i] == DriveColon) start = u16(i + 1);
    return path.From(start);
}

StringRef ParentDirectory(StringRef dir) {
    constexpr StringRef Root("\\");
    if (IsDriveRoot(dir) || dir == Root) return dir;
    // With its backslash left on, "C:\A\" would have an empty last part and come out as its own
    // parent.
    StringRef inside = WithoutBackslash(dir);
    StringRef up = inside.Left(u16(inside.Length - LastPart(inside).Length));
    // For "\A" this is "\", which WithoutBackslash would empty, naming the current directory
    // instead.
    return up == Root ? up : WithoutBackslash(up);
}

bool HasWildcard(StringRef name) { return name.Contains('?') || name.Contains('*'); }

CommandTail MakeCommandTail(StringRef text) {
    CommandTail tail{};
    StringRef kept = text.Left(CommandTail::MaxText);
    if (!kept.IsEmpty()) __builtin_memcpy(tail.Text, kept.Data, kept.Length);
    tail.Length = u8(kept.Length);
    // At most 126 characters are kept, so the CR lands at index 126 at the latest, the last of
    // Text.
    tail.Text[kept.Length] = CommandTailEnd;
    return tail;
}

DosPathName WithBackslashes(StringRef name) {
    constexpr char Slash = '/';
    DosPathName out;
    for (u16 i = 0; i < name.Length && !out.IsFull(); ++i) out.Append(name[i] == Slash ? PathBackslash : name[i]);
    return out;
}
