/*
 * Runs a command with the program's memory swapped out and undoes each step afterwards.
 * RunWithSwap checks the command, starts the capture, prepares the store, calls the core and then
 * unwinds, with the hook called at fixed points. SwapState is shared with the store, the capture
 * and the core, while runResult keeps the latest outcome for the hook. InitSwapExec must come
 * first, because it clears that state and links in the exit procedure that releases whatever a run
 * still holds.
 */
#include "executor/executor.h"

#include "executor/capture.h"
#include "executor/child_command.h"
#include "executor/swap_services.h"
#include "executor/swap_store.h"
#include "runtime/heap.h"
#include "runtime/runtime.h"

namespace {

Runtime::ExitProcedure previousExitProc = nullptr;

void SwapExitProc() {
    // The earlier procedure is put back first, so the exit chain goes on with it after this one.
    Runtime::ExitProc = previousExitProc;
    ReleaseSwapStore();
    ReleaseCapture();
    SwapServices::ReleaseAsideBlock();
}

RunResult runResult;

// EMS pages and an XMS block go back after each run. The swap file stays,
// holding the code for the next run's swap-out, unless this run did not get
// the region out whole.
void EndStoreRun(bool swappedOut) {
    if (SwapState.Store == SwapStore::File && swappedOut) {
        // The distance in paragraphs from the region's start to the segment of SwapState: a region
        // at 2000h and a segment of 2A00h give A00h.
        SwapState.FileKept = u16(SwapServices::DataAddress(&SwapState).Segment - SwapState.RegionSegment);
        SwapState.FileBytes = SwapState.SwapSize + SwapFileLayout::HeaderSize;
        // FileHeld is left as it is, so ReleaseSwapStore can still delete the kept file although
        // Store says None.
        SwapState.Store = SwapStore::None;
        return;
    }
    ReleaseSwapStore();
}

void Notify(SwapHook hook, SwapPhase phase) {
    if (hook != nullptr) hook(phase);
}

RunResult Refused(RunOutcome outcome) { return RunResult{outcome, Dos::NoError}; }

// DOS's answer, and whether it called the child's INT 23h: some DOSes end a
// child on a break and answer 4Dh with a normal end and exit code 0.
Dos::ChildReturn HowChildEnded() {
    Dos::ChildReturn ended = SwapServices::ChildEnded();
    if (SwapServices::ChildBreakNoted() && ended.How == Dos::Termination::Normal && ended.ExitCode == 0)
        ended.How = Dos::Termination::ControlC;
    return ended;
}

// The core's result: 0, SwapFailed, or the DOS error of a refused load.
RunResult FromCore(i16 result) {
    // The exit code and the kind of ending are still at their defaults here; RunWithSwap fills
    // them in.
    if (result == 0) return RunResult{};
    if (result == CoreResult::SwapFailed) return Refused(RunOutcome::SwapOutFailed);
    return RunResult{RunOutcome::LoadRefused, Dos::Error(result)};
}

// COMSPEC is looked up only for a command that goes through the interpreter.
void SplitWithComspec(StringRef command, RunVia via, ChildCommand& child) {
    FixedString<255> comspec;
    if (RunsThroughInterpreter(command, via)) SwapServices::EnvironmentValue(StringRef("COMSPEC"), comspec);
    SplitCommand(command, via, comspec, child);
}

}  // namespace

RunResult CurrentRunResult() { return runResult; }

ChildProgramName ChildProgram(StringRef command, RunVia via) {
    // Cut to the same length as in RunWithSwap, so both split the same text.
    FixedString<CommandMax> line(command);
    ChildCommand child;
    SplitWithComspec(line, via, child);
    return ChildProgramName{child.Program, RunsThroughInterpreter(line, via)};
}

ChildProgramName FailedProgram(StringRef command, RunVia via, RunResult result) {
    // In the other cases the command's first word is the name, so "MAKE.BAT ALL" is reported as
    // "MAKE.BAT" even though COMSPEC would have been loaded.
    if (result.Outcome == RunOutcome::LoadRefused || via == RunVia::Interpreter || command.IsEmpty())
        return ChildProgram(command, via);
    return ChildProgramName{FixedString<127>(command.Left(command.Find(' '))), false};
}

RunResult RunWithSwap(StringRef command, RunVia via, SwapHook hook, StringRef swapFileName,
                      const CaptureRequest* capture) {
    FixedString<CommandMax> line(command);
    DosPathName fileName(swapFileName);
    Heap& heap = Runtime::ProgramHeap;

    ChildCommand child;
    SplitWithComspec(line, via, child);
    // Both lengths are checked before anything is taken, so these refusals have nothing to give
    // back.
    if (!ProgramPathFits(child.Program)) return Refused(RunOutcome::ProgramPathTooLong);
    if (!CommandTailFits(child.Params)) return Refused(RunOutcome::CommandLineTooLong);

    if (capture != nullptr && !StartCapture(capture->Spare, capture->Room)) return Refused(RunOutcome::NoCaptureFile);
    if (!PrepareSwapStore(SwapServices::DataAddress(heap.Top()), fileName)) {
        // Output already goes to the capture file at this point, so the handles must be put back
        // before returning.
        ReleaseCapture();
        return Refused(RunOutcome::NoSwapStore);
    }

    ExecStrings strings;
    BuildExecStrings(child.Program, child.Params, strings);

    Notify(hook, SwapPhase::BeforeChild);

    // The core's own messages would land in the capture file.
    u8 messages = SwapServices::SwapMessages();
    if (capture != nullptr) SwapServices::SetSwapMessages(0);
    u8* limit = heap.Limit();
    // The store was prepared for memory up to the heap's top, so the limit is drawn in to match
    // while the child runs. The old limit and the second SwapVectors call below restore the state
    // from before the run.
    heap.SetLimit(heap.Top());
    Runtime::SwapVectors();
    RunResult result = FromCore(SwapServices::ExecSwapped(strings, SwapState));
    // DOS has an exit code to tell only if a child ran; otherwise the defaults stay.
    if (result.Ended()) {
        Dos::ChildReturn ended = HowChildEnded();
        result.ExitCode = ended.ExitCode;
        result.How = ended.How;
    }
    // Stored before the hook is called, as CurrentRunResult must already describe this run in
    // AfterChild and Restore.
    runResult = result;
    Runtime::SwapVectors();
    heap.SetLimit(limit);
    if (capture != nullptr) {
        // Comes before the hook calls, so that what a hook writes to standard output does not end
        // up in the capture file.
        EndRedirection();
        SwapServices::SetSwapMessages(messages);
    }

    // An interactive interpreter that ended normally gets only Restore, and so does a captured
    // command that ran.
    if ((!line.IsEmpty() && capture == nullptr) || !result.Ended()) Notify(hook, SwapPhase::AfterChild);
    Notify(hook, SwapPhase::Restore);
    EndStoreRun(result.Outcome != RunOutcome::SwapOutFailed);
    // The capture is read only after the hook has restored the program and the store is done with,
    // and before the release deletes the file.
    if (capture != nullptr && result.Ended()) DeliverCapture(*capture->Sink);
    ReleaseCapture();
    return result;
}

void InitSwapExec() {
    SwapState.Store = SwapStore::None;
    SwapState.SwapSize = 0;
    SwapState.Capture = CaptureState{};
    SwapServices::KeepStartPlace();
    // A second call would save SwapExitProc as its own predecessor, and the exit chain would never
    // get past it.
    previousExitProc = Runtime::ExitProc;
    Runtime::ExitProc = SwapExitProc;
}

void PlaceResidentPart() { SwapServices::TakeAsideBlock(SwapState, SwapServices::AsideRoom::UpperOrBelow); }

void ReleaseSwapStore() {
    switch (SwapState.Store) {
    case SwapStore::Ems: SwapServices::EmsFree(SwapState.EmsHandle); break;
    case SwapStore::Xms: SwapServices::XmsFree(SwapState.XmsEntry, SwapState.XmsHandle); break;
    case SwapStore::File:
    case SwapStore::None: break;
    }
    // Depends on FileHeld and not on Store, because a file kept from an earlier run is held while
    // Store is None.
    if (SwapState.FileHeld) SwapServices::DeleteSwapFile(SwapState.SwapPath.Text, SwapState.SwapHandle);
    // With the flag and Store cleared, a repeated call frees nothing twice.
    SwapState.FileHeld = false;
    SwapState.SwapHandle = 0;
    SwapState.Store = SwapStore::None;
}
