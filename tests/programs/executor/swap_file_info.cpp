// SWPINFO.EXE: whether DUV.SWP exists in the current directory while this
// child runs, with its size and attributes.

#include "runtime/dos.h"
#include "tests/programs/executor/test_report.h"

int ProgramMain() {
    Dos::SearchRecord record{};
    TestReport::Line line("SWAPFILE=");
    if (Dos::FindFirst("DUV.SWP", Dos::Attribute::Hidden | Dos::Attribute::System, record).IsOk()) {
        line.Append(StringRef("present SIZE="));
        line.Append(Decimal(record.Size));
        line.Append(StringRef(" ATTR="));
        TestReport::AppendHex(line, u8(record.Attribute), 2);
    } else {
        line.Append(StringRef("absent"));
    }
    TestReport::Report(line);
    return 0;
}
