// MEMFILL.EXE: takes every block of memory DOS will give and fills it with a
// pattern, as a child that overwrites all the memory it gets.

#include "runtime/dos.h"
#include "runtime/far_memory.h"
#include "tests/programs/executor/test_report.h"

namespace {
constexpr u16 Pattern = 0xE5A5;
constexpr u16 ParagraphsPerFill = 0x0FFF;
}  // namespace

int ProgramMain() {
    u32 filled = 0;
    u16 blocks = 0;
    for (;;) {
        u16 largest = Dos::LargestFreeBlock();
        if (largest == 0) break;
        Dos::Result<u16> block = Dos::AllocateBlock(largest);
        if (block.IsError()) break;
        u16 segment = block.Value();
        ++blocks;
        for (u16 done = 0; done < largest;) {
            u16 n = u16(largest - done) < ParagraphsPerFill ? u16(largest - done) : ParagraphsPerFill;
            FarFillWords(u16(segment + done), 0, Pattern, u16(n * 8));
            done = u16(done + n);
        }
        filled += u32(largest) * ParagraphBytes;
    }
    TestReport::Line line("FILLED=");
    line.Append(Decimal(filled));
    line.Append(StringRef(" BLOCKS="));
    line.Append(Decimal(blocks));
    TestReport::Report(line);
    return 0;
}
