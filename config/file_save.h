#pragma once

#include "runtime/dos.h"
#include "runtime/dos_path.h"
#include "runtime/fixed_string.h"

// The file a save writes first, beside the file it saves: its name with the
// extension $$$.
DosPathName ScratchName(const DosPathName& file);

// Writes bytes whole to the scratch file (ScratchName) and reads them back
// before it puts that in the place of file: a save that fails leaves the old
// file as it was and no half-written one. A drive that says it has too few
// free clusters, a write that took fewer bytes, or a file that reads back
// shorter, longer or other than written (a DOS that reports the count it was
// given) is DiskFull. Ok, or the DOS error that stopped it.
[[nodiscard]] Dos::Result<void> SaveFileWhole(const DosPathName& file, StringRef bytes);

// Whether the free clusters space reports hold a new file of bytes bytes
// (whole clusters); true when space tells nothing (a cluster of 0 bytes).
bool FreeClustersHold(const Dos::DiskSpace& space, u16 bytes);

// " Cannot save NAME: disk full! Press Any Key. ": name is the file's own
// name, error in words.
String255 NotSavedNotice(StringRef name, Dos::Error error);
