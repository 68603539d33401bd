#pragma once

#include "executor/drive_class.h"
#include "executor/swap_file_name.h"
#include "executor/swap_state.h"
#include "runtime/dos_path.h"
#include "runtime/drive_path.h"
#include "runtime/fixed_string.h"
#include "runtime/types.h"

// The swap store: EMS pages when a manager grants them, else an XMS block when
// a driver grants one, else a swap file on a drive that is no diskette and has
// room. One store at a time, held only for the length of one run.

extern ExecutorState SwapState;

// Prepares a store for the region from the swap boundary up to top: none
// while one is held. EMS takes the core's messages off. A swap file held
// from an earlier run is the store again when neither EMS nor XMS is.
bool PrepareSwapStore(FarAddress top, StringRef name);

// ClassOfDrive follows function 32h's answer for the letter; IsDisketteDrive
// follows a drive that stands for another to the end.
DriveClassResult ClassOfDrive(char letter);
bool IsDisketteDrive(char letter);
