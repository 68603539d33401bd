#pragma once

#include "executor/executor.h"
#include "executor/child_command.h"
#include "executor/drive_class.h"
#include "executor/swap_state.h"
#include "runtime/dos.h"
#include "runtime/fixed_string.h"
#include "runtime/types.h"

// The machine side of the executor: DOS, the EMS manager, the XMS driver and
// the resident core. The DOS build links executor/swap_services_dos.cpp and the core;
// host tests link a stand-in.
namespace SwapServices {

// The first byte that is swapped: the end of the resident part.
FarAddress SwapBoundary();
// A pointer into the program's data segment as a far address.
FarAddress DataAddress(const void* p);

Dos::Version DosVersion();

bool EmsPresent();
// The page frame segment, 0 when the manager reports an error.
u16 EmsPageFrame();
// A handle for pages 16 KB pages, EmsAllocationFailed when refused.
u16 EmsAllocate(u16 pages);
void EmsFree(u16 handle);

// The XMS driver's far entry point; null without a driver.
FarAddress XmsEntry();
// A block of kb KB, XmsAllocationFailed when refused.
u16 XmsAllocate(FarAddress entry, u16 kb);
void XmsFree(FarAddress entry, u16 handle);

// drive: 1 for A.
DriveFacts ReadDrive(u8 drive);
u8 CurrentDrive();  // 0 for A
// Free bytes of a drive (1 for A); -1 when DOS knows no such drive.
i32 FreeSpace(u8 drive);

// The current directory of a drive (0 for A) as "X:\DIR"; false when DOS
// cannot tell.
bool CurrentDirectoryOf(u8 drive, DosDirectory& path);

// Creates the swap file, hidden and system, when no file
// of that name exists, and keeps it open, shared with nobody and not
// inherited by children: its handle, FileExists when the name is taken, or
// another error when DOS refuses it.
Dos::Result<u16> CreateSwapFile(const char* path);
// Closes and deletes it.
void DeleteSwapFile(const char* path, u16 handle);

// The core's message switch: 1 writes "Swapping out..." and "Swapping in...".
void SetSwapMessages(u8 value);
u8 SwapMessages();

// Creates a capture file that must not exist yet, with no attributes, and
// keeps it open: its handle, or DOS's error, FileExists when it is there.
Dos::Result<u16> CreateCaptureFile(const char* path);
// The file's full name, drive and directory included, in place of path; path
// stays as it is when DOS cannot tell.
void QualifyName(DosPathText& path);
// Points handles 1 and 2 at the open file, which stays open by handle too;
// false, with handles 1 and 2 as they were, when DOS refuses a step.
bool RedirectOutput(u16 handle, OutputHandles& saved);
void RestoreOutput(const OutputHandles& saved);
// Hands the file's bytes to the sink in order, from its start, read through
// the handle it was created with; says when a read failed.
CaptureEnd ReadCaptureFile(u16 handle, OutputSink& sink);
void CloseCaptureFile(u16 handle);
void DeleteCaptureFile(const char* path);

// Runs the child with the region from the boundary up to SwapSize bytes held
// in the store that state describes: the core's result (CoreResult).
i16 ExecSwapped(const ExecStrings& strings, ExecutorState& state);
// Once at start-up: the StartPlace the core gives back at an emergency end.
void KeepStartPlace();
// Where a block aside from the memory a child gets may lie.
enum class AsideRoom : u8 {
    Upper,         // upper memory only
    UpperOrBelow,  // else a free block below the program
};
// Once: a block aside for the resident part, as large as it is in upper
// memory; below the program, one that holds the resident part with its
// smallest swap-in. None where room offers none.
void TakeAsideBlock(ExecutorState& state, AsideRoom room);
// At the end: the block the resident part ran from, if any.
void ReleaseAsideBlock();
// The exit code and termination type of the child ExecSwapped ran, as DOS
// answers them.
Dos::ChildReturn ChildEnded();
// Whether DOS called the INT 23h that child got (the core notes it).
bool ChildBreakNoted();

// A variable of the program's own environment; empty when it is missing.
void EnvironmentValue(StringRef name, FixedString<255>& value);

}  // namespace SwapServices
