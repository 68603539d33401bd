#pragma once

#include "runtime/dos_path.h"
#include "runtime/fixed_string.h"
#include "runtime/types.h"

// The names the installer works with, made from what DOS reports and what the
// user typed. Nothing here is validated: DOS decides what it accepts.

// The directory every file is copied from: the current drive and directory
// ("X:\DIR") with its trailing backslash.
String255 MakeInstallSource(StringRef driveDirectory);

// The first character of the drive answer, as typed, and ":".
String255 MakeTargetDrive(StringRef answer);

// The directory answer with one leading backslash made sure of and one
// trailing backslash dropped, so that a lone backslash becomes empty.
String255 MakeTargetDir(StringRef answer);

// The directories that make the target directory ("\A\B\C"), from the
// top: level 1 is "\A", the last the whole directory; an empty directory has
// none. Each is made in turn when it is not there, as MKDIR of each would.
u8 DirectoryLevels(StringRef dir);
StringRef DirectoryLevel(StringRef dir, u8 level);

// Whether a file of size bytes fits in the free clusters of a disk: a file
// takes whole clusters. A disk that tells no cluster size holds nothing.
bool FitsOnDisk(u32 size, u16 sectorsPerCluster, u16 freeClusters, u16 bytesPerSector);

// source + "*.*": every file of the distribution directory.
String255 MakeSourcePattern(StringRef installSource);

// "/c copy " + the source pattern: COPY with no destination, into the current
// directory.
String255 MakeCopyCommand(StringRef installSource);
