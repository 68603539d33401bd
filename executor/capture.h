#pragma once

#include "executor/executor.h"
#include "executor/swap_services.h"
#include "executor/swap_store.h"
#include "runtime/dos_path.h"
#include "runtime/fixed_string.h"

// The capture file of the run under way, SwapState.Capture: created and
// output redirected by StartCapture, handles put back by EndRedirection, read
// by DeliverCapture, deleted by ReleaseCapture.

constexpr StringRef CaptureFilePrefix = "DUVCAP";
// Not .TMP, .BAK or .$$$, which a tool's clean-up deletes.
constexpr StringRef CaptureFileExtension = ".OUT";
constexpr u8 CaptureNamesPerDirectory = 100;

// The name of capture file number n (0 to 99) in directory: a backslash
// between them unless the directory is empty or ends in one or in a colon;
// false when it does not fit.
bool CaptureFileName(StringRef directory, u8 n, DosPathText& path);

// Creates the file, hidden, in the first directory of TEMP, TMP, spare and
// the current one whose drive has room bytes free and that takes one, and
// points handles 1 and 2 at it; the handle it was created with stays open
// until the file is deleted, and the output is read back through it, so a
// child that deletes the file by name loses nothing where DOS keeps an open
// file readable. False when none does.
bool StartCapture(StringRef spare, u16 room);
void EndRedirection();
void DeliverCapture(OutputSink& sink);
