// HOOKBRK.EXE: points interrupt 1Bh at a handler of its own and ends without
// putting it back, as a careless child does.

#include "runtime/dos.h"
#include "runtime/interrupt.h"
#include "runtime/runtime.h"
#include "tests/programs/executor/test_report.h"

extern "C" void HookedBreakHandler();

int ProgramMain() {
    TestReport::Line line("INT1B=");
    // The runtime keeps its own handler in 1Bh while the program runs; the one
    // the parent left there is what SwapVectors gives back.
    Runtime::SwapVectors();
    TestReport::AppendAddress(line, Dos::GetVector(0x1B));
    Runtime::SwapVectors();
    TestReport::Report(line);
    Runtime::SwapVectors();
    Dos::SetVector(0x1B, FarAddress{u16(uintptr_t(HookedBreakHandler)), CodeSegment()});
    TestReport::Report(StringRef("HOOKED"));
    Dos::Terminate(0);
}
