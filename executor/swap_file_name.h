#pragma once

#include "runtime/dos_path.h"
#include "runtime/fixed_string.h"
#include "runtime/types.h"

// Where the swap file goes and what it is called.

// Free bytes from a DOS free-space answer, kept below 2 GB: a larger disk
// would otherwise come out negative and refuse the swap file.
i32 FreeBytes(u16 sectorsPerCluster, u16 freeClusters, u16 bytesPerSector);

// The drive a swap file name lands on: the letter before a leading "X:"
// (upper-cased when it is one), else the current drive (0 for A).
char SwapDriveLetter(StringRef name, u8 currentDrive);

// The swap file's name with its drive and directory fixed, so that a child
// that changes directory cannot make it another file: a name from a drive's
// root stays as it is, any other is put in directory, the current directory
// of its drive as "X:\DIR".
void FullSwapPath(StringRef name, StringRef directory, DosPathName& path);
// The names tried in turn when a swap file of the name exists already (the
// swap file of a shell that started this one): 0 is the path itself, 1 to
// SwapFileCandidates - 1 put the number before the file's extension, its
// base cut to keep eight characters. The candidate ends in a NUL, so that
// its Text is the name DOS takes.
constexpr u8 SwapFileCandidates = 100;
void SwapFileCandidate(StringRef path, u8 n, DosPathText& candidate);
