// TSR.EXE: ends and stays resident, keeping its memory block, right above
// the parent's block.

#include "runtime/dos.h"
#include "runtime/far_memory.h"
#include "runtime/interrupt.h"
#include "runtime/runtime.h"
#include "tests/programs/executor/test_report.h"

int ProgramMain() {
    TestReport::Report(StringRef("RESIDENT"));
    // The runtime's own handlers must not stay in the vectors.
    Runtime::SwapVectors();
    Registers r{};
    r.AX = 0x3100;
    r.DX = FarPeekWord(u16(Runtime::PspSegment - 1), Dos::McbSizeOffset);
    CallInterrupt(0x21, &r);
    return 1;
}
