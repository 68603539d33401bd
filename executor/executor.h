#pragma once

#include "runtime/fixed_string.h"
#include "runtime/types.h"

// Runs child programs with nearly all of the program's memory swapped out to
// EMS or a swap file; only the PSP and the resident core stay while the
// child runs.

// Called by RunWithSwap at fixed points of a run; the program's memory is in
// place at every call.
using SwapHook = void (*)(u8 phase, u16 value);

namespace SwapPhase {
constexpr u8 BeforeChild = 0;        // the store is ready, nothing swapped yet
constexpr u8 InterpreterMemory = 1;  // empty command only; value: KB for the interpreter
constexpr u8 AfterChild = 2;         // an uncaptured command was run, or the run failed
constexpr u8 Restore = 3;            // always, last
}  // namespace SwapPhase

// Results besides 0 (ran and ended) and the DOS error codes of a refused load.
constexpr i16 NoSwapStore = -5;  // nothing was run, printed or notified
// DOS takes a program name of 63 characters and a command tail of 126; a
// longer one is refused whole, as nothing was run, printed or notified,
// rather than cut into another command.
constexpr i16 ProgramPathTooLong = -6;
constexpr i16 CommandLineTooLong = -7;
constexpr i16 NoCaptureFile = -8;  // no directory took a capture file: as -5
// From the resident core, which shares these values with this file through
// executor/swap_core.def: SwapFailed (not swapped out or not shrunk; memory
// intact) and NotRestoredExit, the exit code of a program whose memory could
// not be brought back.
#define CORE_RESULT(name, value) constexpr i16 name = value;
#include "executor/swap_core_lines.h"

// Receives a captured child's output once the child has ended and the
// program's memory is back: Start, the bytes in the order they were written,
// then Finish. Nothing is delivered when the child did not run.
class OutputSink {
public:
    virtual void Start() = 0;
    virtual void Take(StringRef bytes) = 0;
    // mayBeCut: the output may be incomplete (the disk filled up or a read failed).
    virtual void Finish(bool mayBeCut) = 0;
};

// Standard output and standard error of the child go to one new file,
// "DUVCAPnn.TMP", in the directory named by TEMP, else by TMP, else in
// directory, whichever first takes it. The file is read and deleted before
// RunWithSwap returns; the exit chain deletes one still there. Only DOS's
// handles change: no interrupt is hooked and nothing stays resident.
struct CaptureRequest {
    StringRef Directory;
    OutputSink* Sink;
};

constexpr u8 CommandMax = 255;

// command empty: the interactive interpreter named by COMSPEC. shell: run the
// command through it with "/C". Otherwise the first word is the program,
// found exactly as written (no PATH search, no default extension). With a
// capture, phase 2 comes only when the run failed.
i16 RunWithSwap(StringRef command, bool shell, SwapHook hook, StringRef swapFileName,
                const CaptureRequest* capture = nullptr);

// The result of the run under way, for its hook's phases 2 and 3.
i16 CurrentRunResult();

// What RunWithSwap loads for a command: its program, and whether that is the
// command interpreter named by COMSPEC (empty when COMSPEC is missing).
struct ChildProgramName {
    FixedString<127> Name;
    bool Interpreter;
};
ChildProgramName ChildProgram(StringRef command, bool shell);

// Once at start-up, after the other modules: links the release of a store
// still held into the exit chain.
void InitSwapExec();
// Gives back whatever store is held.
void ReleaseSwapStore();
// Puts the output handles back and deletes a capture file still there.
void ReleaseCapture();
