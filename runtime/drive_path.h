#pragma once

#include "runtime/dos.h"
#include "runtime/dos_path.h"
#include "runtime/fixed_string.h"
#include "runtime/types.h"

// Drive letters and directories as DOS reads and reports them. A drive is 0
// for A, as the current-drive and select-drive services count; the services
// about one drive take its number, 1 for A.

constexpr u8 NotADrive = 0xFF;

// 0 for A to 25 for Z, from a letter in either case; NotADrive for anything else.
constexpr u8 DriveIndex(char letter) {
    if (letter >= 'a' && letter <= 'z') return u8(letter - 'a');
    if (letter >= 'A' && letter <= 'Z') return u8(letter - 'A');
    return NotADrive;
}
constexpr bool IsDriveLetter(char c) { return DriveIndex(c) != NotADrive; }
constexpr char DriveLetter(u8 drive) { return char('A' + drive); }
// The number the services about one drive take: 1 for A to 26 for Z, from a
// letter in either case. Another character keeps its distance from A, which
// no drive has; only "@", just before A, comes out as 0, the current drive.
constexpr u8 DriveNumber(char letter) {
    u8 drive = DriveIndex(letter);
    return u8((drive != NotADrive ? drive : u8(letter - 'A')) + 1);
}

// A path read for its drive: it names one when its second character is ":".
struct DrivePath {
    bool NamesDrive;
    bool DriveValid;  // a letter A to Z in either case
    u8 Drive;         // 0 for A
    StringRef Rest;   // what follows the colon, or the whole path
};
DrivePath SplitDrivePath(StringRef path);

// What entering a directory does: a named drive is selected first; the
// directory changes only when something follows the colon. An empty path or
// a drive letter outside A to Z gives no change at all.
struct DirectoryChange {
    bool SelectsDrive = false;
    u8 Drive = 0;  // 0 for A
    bool ChangesDirectory = false;
};
DirectoryChange PlanDirectoryChange(StringRef dir);

// "X:\" and a directory as DOS reports it (no drive, no leading backslash).
DosDirectory JoinDriveDirectory(u8 drive, StringRef directory);

// The current drive and directory as "X:\DIR"; DOS's error when it cannot
// tell, the path then empty.
[[nodiscard]] Dos::Result<void> CurrentDriveDirectory(DosDirectory& path);
// The same for the current directory of any drive (0 for A).
[[nodiscard]] Dos::Result<void> DriveCurrentDirectory(u8 drive, DosDirectory& path);

// Whether DOS has the drive (0 for A): it can be made current. The current
// drive stays as it was.
[[nodiscard]] bool DriveExists(u8 drive);

// Makes path the current directory as PlanDirectoryChange says, and goes no
// further when DOS does not then report the named drive current; an invalid
// drive is InvalidDrive.
[[nodiscard]] Dos::Result<void> EnterDirectory(StringRef path);
