#include "executor/executor.h"

#include "executor/capture.h"
#include "executor/swap_rules.h"
#include "executor/swap_services.h"
#include "executor/swap_store.h"
#include "runtime/heap.h"
#include "runtime/runtime.h"

namespace {

Runtime::ExitProcedure previousExitProc = nullptr;

void SwapExitProc() {
    Runtime::ExitProc = previousExitProc;
    ReleaseSwapStore();
    ReleaseCapture();
}

i16 runResult = 0;

void Notify(SwapHook hook, u8 phase, u16 value) {
    if (hook != nullptr) hook(phase, value);
}

void SplitWithComspec(StringRef command, bool shell, ChildCommand& child) {
    FixedString<255> comspec;
    SwapServices::EnvironmentValue(StringRef("COMSPEC"), comspec);
    SplitCommand(command, shell, comspec, child);
}

}  // namespace

i16 CurrentRunResult() { return runResult; }

ChildProgramName ChildProgram(StringRef command, bool shell) {
    FixedString<CommandMax> line(command);
    ChildCommand child;
    SplitWithComspec(line, shell, child);
    return ChildProgramName{child.Program, RunsThroughInterpreter(line, shell)};
}

i16 RunWithSwap(StringRef command, bool shell, SwapHook hook, StringRef swapFileName,
                const CaptureRequest* capture) {
    FixedString<CommandMax> line(command);
    FixedString<SwapFileNameMax> fileName(swapFileName);
    Heap& heap = Runtime::ProgramHeap;

    ChildCommand child;
    SplitWithComspec(line, shell, child);
    if (!ProgramPathFits(child.Program)) return ProgramPathTooLong;
    if (!CommandTailFits(child.Params)) return CommandLineTooLong;

    if (capture != nullptr && !StartCapture(capture->Directory)) return NoCaptureFile;
    if (!PrepareSwapStore(SwapServices::DataAddress(heap.Top()), fileName)) {
        ReleaseCapture();
        return NoSwapStore;
    }

    ExecStrings strings;
    BuildExecStrings(child.Program, child.Params, strings);

    Notify(hook, SwapPhase::BeforeChild, 0);
    if (line.IsEmpty()) {
        i32 room = LinearDistance(SwapServices::DataAddress(heap.Limit()), SwapServices::SwapBoundary());
        Notify(hook, SwapPhase::InterpreterMemory, InterpreterMemoryKb(room));
    }

    // The core's own messages would land in the capture file.
    u8 messages = SwapServices::SwapMessages();
    if (capture != nullptr) SwapServices::SetSwapMessages(0);
    u8* limit = heap.Limit();
    heap.SetLimit(heap.Top());
    Runtime::SwapVectors();
    i16 result = SwapServices::ExecSwapped(strings, SwapState);
    runResult = result;
    Runtime::SwapVectors();
    heap.SetLimit(limit);
    if (capture != nullptr) {
        EndRedirection();
        SwapServices::SetSwapMessages(messages);
    }

    if ((!line.IsEmpty() && capture == nullptr) || result != 0) Notify(hook, SwapPhase::AfterChild, 0);
    Notify(hook, SwapPhase::Restore, 0);
    ReleaseSwapStore();
    if (capture != nullptr && result == 0) DeliverCapture(*capture->Sink);
    ReleaseCapture();
    return result;
}

void InitSwapExec() {
    SwapState.EmsInUse = false;
    SwapState.XmsInUse = false;
    SwapState.FileInUse = false;
    SwapState.SwapSize = 0;
    SwapState.Capture = CaptureState{};
    previousExitProc = Runtime::ExitProc;
    Runtime::ExitProc = SwapExitProc;
}

void ReleaseSwapStore() {
    if (SwapState.EmsInUse) {
        SwapServices::EmsFree(SwapState.EmsHandle);
        SwapState.EmsInUse = false;
    } else if (SwapState.XmsInUse) {
        SwapServices::XmsFree(SwapState.XmsEntry, SwapState.XmsHandle);
        SwapState.XmsInUse = false;
    } else if (SwapState.FileInUse) {
        SwapServices::DeleteSwapFile(SwapState.SwapPath.Text, SwapState.SwapHandle);
        SwapState.FileInUse = false;
    }
}
