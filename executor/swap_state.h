#pragma once

#include "executor/swap_region.h"
#include "runtime/dos_path.h"
#include "runtime/types.h"

// What the swap store, the machine services and the resident core share: the
// executor's state, the store's kinds and the core's results.

// The store held, in the core's numbering (executor/swap_core_lines.def).
enum class SwapStore : u8 {
#define STORE_KIND(name, value) name = value,
#include "executor/swap_core_lines.h"
};

// An EMS manager or an XMS driver is there or not for as long as the program
// runs: each is asked for once.
enum class DriverPresence : u8 { NotAsked, Present, Absent };

// What handles 1 and 2 referred to before a redirection.
struct OutputHandles {
    u16 Output;
    u16 Error;
};

// The capture file of the run under way (executor/capture.h). The core holds
// a copy while the child runs: when the program cannot be brought back, it
// puts the handles back, closes Own and deletes the file before it ends.
struct CaptureState {
    OutputHandles Saved{};
    u16 Own = 0;  // the program's own handle to the file, open until it is deleted
    u8 Redirected = false;
    u8 Created = false;
    DosPathText Path;
};

// Where the program started, as the core gives it back at an emergency end:
// the video mode (a VESA mode from 100h on), whether attribute bit 7 blinks,
// the drive (0 for A) and "X:\DIR" with the NUL DOS takes as its end.
struct StartPlace {
    u16 VideoMode;
    u8 Blink;
    u8 Drive;
    char Directory[DosDirectoryMax + 1];
};

// The executor's state. The resident core reads the fields up to Store
// through a pointer before it shrinks the program, and is handed a copy of
// Capture; the offsets are written once, in executor/swap_core_lines.def, which the
// core includes as well.
struct ExecutorState {
    i32 SwapSize;
    u16 EmsHandle;
    u16 EmsFrame;
    u16 SwapHandle;
    u16 XmsHandle;
    FarAddress XmsEntry;  // the XMS driver's far entry point
    u16 RegionSegment;    // the region starts at offset 0 of this segment
    SwapMove Move;        // the region out to EMS (4.0's move) or XMS
    // Paragraphs at the region's start that the swap file holds already and
    // the swap-out does not write again: the code, once a run has written it.
    u16 FileKept;
    // A block aside from the memory a child gets (in upper memory, or free
    // below the program), AsideParagraphs long, where the resident part runs
    // while the child runs when it holds the run's; 0 when there is none.
    u16 AsideSegment;
    u16 AsideParagraphs;
    SwapStore Store;
    DosPathText SwapPath;
    // The swap file stays from the run that made it to the program's end
    // (or a run that did not get the region out), FileBytes long, its header
    // included.
    bool FileHeld;
    i32 FileBytes;
    CaptureState Capture;
    DriverPresence Ems;
    DriverPresence Xms;  // when Present, XmsEntry is its entry
    DriverPresence Aside;  // when Present, AsideSegment is held to the end
};
#define STATE_FIELD(name, offset) \
    static_assert(offsetof(ExecutorState, name) == (offset), "ExecutorState::" #name " moved: see swap_core_lines.def");
#define CAPTURE_FIELD(name, offset) \
    static_assert(CaptureLayout::name == (offset), "CaptureState::" #name " moved: see swap_core_lines.def");
namespace CaptureLayout {
constexpr u16 Saved = offsetof(CaptureState, Saved);
constexpr u16 Own = offsetof(CaptureState, Own);
constexpr u16 Redirected = offsetof(CaptureState, Redirected);
constexpr u16 PathText = offsetof(CaptureState, Path) + offsetof(DosPathText, Text);
constexpr u16 Size = sizeof(CaptureState);
}  // namespace CaptureLayout
#define START_FIELD(name, offset) \
    static_assert(StartLayout::name == (offset), "StartPlace::" #name " moved: see swap_core_lines.def");
namespace StartLayout {
constexpr u16 VideoMode = offsetof(StartPlace, VideoMode);
constexpr u16 Blink = offsetof(StartPlace, Blink);
constexpr u16 Drive = offsetof(StartPlace, Drive);
constexpr u16 Directory = offsetof(StartPlace, Directory);
constexpr u16 Size = sizeof(StartPlace);
}  // namespace StartLayout
#include "executor/swap_core_lines.h"

// What the core returns besides 0 (the child ran) and the DOS error of a
// refused load, which is positive: SwapFailed (not swapped out or not shrunk;
// memory intact). NotRestoredExit is the exit code of a program whose memory
// could not be brought back.
namespace CoreResult {
#define CORE_RESULT(name, value) constexpr i16 name = value;
#include "executor/swap_core_lines.h"
}  // namespace CoreResult

// The swap file: an MZ header of HeaderSize bytes (HeaderParagraphs
// paragraphs, no relocations) and the region as its load module, so that one
// DOS call, an overlay load, brings the region back.
namespace SwapFileLayout {
#define FILE_LAYOUT(name, value) constexpr u16 name = value;
#include "executor/swap_core_lines.h"
static_assert(HeaderSize == HeaderParagraphs * 16);
}  // namespace SwapFileLayout

constexpr u16 EmsAllocationFailed = 0xFFFF;
// No XMS block has handle 0: in a move it stands for conventional memory.
constexpr u16 XmsAllocationFailed = 0;
