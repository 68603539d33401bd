// REPORT.EXE: what a child finds when it starts: its command tail, the PATH
// it inherited, the current directory, the largest block it could allocate,
// the free EMS pages, the free XMS, the two break vectors, DOS 5's upper
// memory link and allocation strategy, and the largest upper memory block.

#include "runtime/dos.h"
#include "runtime/drive_path.h"
#include "runtime/far_memory.h"
#include "runtime/interrupt.h"
#include "runtime/runtime.h"
#include "tests/programs/executor/test_report.h"

namespace {

using TestReport::Line;


// Read byte for byte, name in the case given, as the simplest DOS program
// would: the tests see exactly what the shell left in the child's block.
void ReportEnvironment(StringRef name) {
    Line line(name);
    line.Append('=');
    u16 segment = FarPeekWord(Runtime::PspSegment, Dos::PspEnvironmentOffset);
    for (u16 offset = 0; offset < 0x8000 && FarPeekByte(segment, offset) != 0;) {
        u16 i = 0;
        while (i < name.Length && FarPeekByte(segment, u16(offset + i)) == u8(name[i])) ++i;
        if (i == name.Length && FarPeekByte(segment, u16(offset + i)) == '=') {
            for (u16 at = u16(offset + i + 1); FarPeekByte(segment, at) != 0; ++at)
                line.Append(char(FarPeekByte(segment, at)));
            break;
        }
        while (FarPeekByte(segment, offset) != 0) ++offset;
        ++offset;
    }
    TestReport::Report(line);
}

void ReportEmsPages() {
    Line line("EMSFREE=");
    FarAddress vector = Dos::GetVector(0x67);
    if (vector.IsNull()) {
        line.Append(StringRef("none"));
    } else {
        Registers r{};
        r.AX = 0x4200;
        CallInterrupt(0x67, &r);
        if (r.AH() == 0)
            line.Append(Decimal(r.BX));
        else
            line.Append(StringRef("none"));
    }
    TestReport::Report(line);
}

constexpr u16 XmsHandlesProbed = 64;

// Free XMS in KB, all blocks together, and the KB of each block held. The
// handles are probed from 1 up, as DOSBox's driver hands them out.
void ReportXms() {
    Line line("XMSFREE=");
    Line blocks("XMSBLOCKS=");
    Registers r{};
    r.AX = 0x4300;
    CallInterrupt(0x2F, &r);
    if (r.AL() != 0x80) {
        line.Append(StringRef("none"));
    } else {
        r = Registers{};
        r.AX = 0x4310;
        CallInterrupt(0x2F, &r);
        FarAddress entry{r.BX, r.ES};
        r = Registers{};
        r.AX = 0x0800;
        CallFar(entry, &r);
        line.Append(Decimal(r.DX));
        for (u16 handle = 1; handle <= XmsHandlesProbed; ++handle) {
            r = Registers{};
            r.AX = 0x0E00;
            r.DX = handle;
            CallFar(entry, &r);
            if (r.AX != 1) continue;
            if (blocks.Text[blocks.Length - 1] != '=') blocks.Append(' ');
            blocks.Append(Decimal(r.DX));
        }
    }
    TestReport::Report(line);
    TestReport::Report(blocks);
}

// As the parent left it: the runtime keeps its own handlers there while the
// program runs.
void ReportVector(StringRef name, u8 number) {
    Line line(name);
    line.Append('=');
    Runtime::SwapVectors();
    FarAddress vector = Dos::GetVector(number);
    Runtime::SwapVectors();
    TestReport::AppendAddress(line, vector);
    TestReport::Report(line);
}

// UPPER= DOS 5's upper memory link (0 or 1), the allocation strategy in hex
// and the largest upper memory block in bytes ("none" without upper memory),
// the link and the strategy put back as found.
void ReportUpperMemory() {
    bool linked = Dos::UpperMemoryLinked();
    Dos::AllocationStrategy strategy = Dos::GetAllocationStrategy();
    Line line("UPPER=");
    line.Append(linked ? '1' : '0');
    line.Append(' ');
    TestReport::AppendHex(line, u16(strategy), 4);
    line.Append(' ');
    if (Dos::LinkUpperMemory(true).IsOk()) {
        Dos::SetAllocationStrategy(Dos::AllocationStrategy::UpperOnly);
        u16 largest = Dos::LargestFreeBlock();
        Dos::SetAllocationStrategy(strategy);
        Dos::Ignore(Dos::LinkUpperMemory(linked));
        line.Append(Decimal(u32(largest) * ParagraphBytes));
    } else {
        line.Append(StringRef("none"));
    }
    TestReport::Report(line);
}

}  // namespace

int ProgramMain() {
    Line line("TAIL=[");
    line.Append(TestReport::CommandTail());
    line.Append(']');
    TestReport::Report(line);

    ReportEnvironment(StringRef("PATH"));

    DosDirectory directory;
    Dos::Ignore(CurrentDriveDirectory(directory));
    line = StringRef("CWD=");
    line.Append(directory);
    TestReport::Report(line);

    line = StringRef("LARGEST=");
    line.Append(Decimal(u32(Dos::LargestFreeBlock()) * ParagraphBytes));
    TestReport::Report(line);

    ReportEmsPages();
    ReportXms();
    ReportVector(StringRef("INT1B"), 0x1B);
    ReportVector(StringRef("INT23"), 0x23);
    ReportUpperMemory();
    return 0;
}
