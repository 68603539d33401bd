#pragma once

#include "executor/child_command.h"
#include "runtime/dos.h"
#include "runtime/fixed_string.h"
#include "runtime/types.h"

// Runs child programs with nearly all of the program's memory swapped out to
// EMS or a swap file; only the PSP and the resident core stay while the
// child runs.

// Called by RunWithSwap at fixed points of a run; the program's memory is in
// place at every call.
enum class SwapPhase : u8 {
    BeforeChild,  // the store is ready, nothing swapped yet
    AfterChild,   // an uncaptured command was run, or the run failed
    Restore,      // always, last
};
using SwapHook = void (*)(SwapPhase phase);

// What became of a run.
enum class RunOutcome : u8 {
    Ended,          // the child ran and ended
    LoadRefused,    // DOS refused to load the child: Error says why
    SwapOutFailed,  // not swapped out or not shrunk; memory intact, nothing ran
    // Nothing was run, printed or notified:
    NoSwapStore,
    // DOS takes a program name of 63 characters and a command tail of 126; a
    // longer one is refused whole rather than cut into another command.
    ProgramPathTooLong,
    CommandLineTooLong,
    NoCaptureFile,  // no directory took a capture file
};

struct RunResult {
    RunOutcome Outcome = RunOutcome::Ended;
    Dos::Error Error = Dos::NoError;  // LoadRefused's DOS error, else NoError
    // How an Ended child ended: its exit code, and Ctrl+C or a critical error.
    u8 ExitCode = 0;
    Dos::Termination How = Dos::Termination::Normal;

    constexpr bool Ended() const { return Outcome == RunOutcome::Ended; }
    // Ended with a non-zero exit code or by a break or critical error.
    constexpr bool Failed() const {
        return Ended() && (ExitCode != 0 || How == Dos::Termination::ControlC || How == Dos::Termination::CriticalError);
    }
    constexpr bool operator==(const RunResult&) const = default;
};

// Receives a captured child's output once the child has ended and the
// program's memory is back: Start, the bytes in the order they were written,
// then Finish. Nothing is delivered when the child did not run.
// How a capture ended: whole, or what may have cut it short.
enum class CaptureEnd : u8 {
    Whole,
    DiskFull,     // the capture file's disk had no room left after the child
    ReadFailed,   // a read of the file failed
};

class OutputSink {
public:
    virtual void Start() = 0;
    virtual void Take(StringRef bytes) = 0;
    virtual void Finish(CaptureEnd end) = 0;
};

// Standard output and standard error of the child go to one new hidden file,
// "DUVCAPnn.TMP", in the directory named by TEMP, else by TMP, else in Spare
// (a directory the tool's own clean-up does not reach), else in the current
// directory, where the tool runs: the first that has Room bytes free and
// takes it. The file is read and deleted before RunWithSwap returns; the exit
// chain deletes one still there. Only DOS's handles change: no interrupt is
// hooked and nothing stays resident.
struct CaptureRequest {
    StringRef Spare;
    OutputSink* Sink;
    u16 Room;
};

constexpr u8 CommandMax = 255;

// command empty: the interactive interpreter named by COMSPEC. Via the
// interpreter: the command through it with "/C". Otherwise the first word is
// the program, found exactly as written (no PATH search, no default
// extension). With a capture, AfterChild comes only when the run failed.
[[nodiscard]] RunResult RunWithSwap(StringRef command, RunVia via, SwapHook hook, StringRef swapFileName,
                                    const CaptureRequest* capture = nullptr);

// The result of the run under way, for its hook's AfterChild and Restore.
RunResult CurrentRunResult();

// What RunWithSwap loads for a command: its program, and whether that is the
// command interpreter named by COMSPEC (empty when COMSPEC is missing).
struct ChildProgramName {
    FixedString<127> Name;
    bool Interpreter;
};
ChildProgramName ChildProgram(StringRef command, RunVia via);
// The program a run that failed is reported under: what DOS was asked to
// load when it refused the load, else the command's own (a batch file, not
// the interpreter that would have run it).
ChildProgramName FailedProgram(StringRef command, RunVia via, RunResult result);

// Once at start-up, after the other modules: links the release of a store
// still held into the exit chain.
void InitSwapExec();
// Once, after the program's environment has found its place: a block for
// the resident part where it splits no child's memory, upper memory or else a
// free block below the program, held to the end. Without a call only upper
// memory is asked for, at the first run.
void PlaceResidentPart();
// Gives back whatever store is held.
void ReleaseSwapStore();
// Puts the output handles back and deletes a capture file still there.
void ReleaseCapture();
