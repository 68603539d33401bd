// RTPROBE.EXE: the runtime's start-up and every way of ending, for the
// DOSBox tests. It reports to RTPROBE.TXT in the current directory and ends
// as its command tail says: "normal", "halt", "divide", "key" (waits for a
// key, so that Ctrl+Break can end it) or "pending" (polls the keyboard, where
// the test delivers Ctrl+Break, works on, and only then waits for a key).

#include "runtime/console.h"
#include "runtime/dos.h"
#include "runtime/far_memory.h"
#include "runtime/heap.h"
#include "runtime/interrupt.h"
#include "runtime/machine.h"
#include "runtime/runtime.h"

namespace {

constexpr char ReportName[] = "RTPROBE.TXT";
constexpr u16 PspTailOffset = 0x80;
constexpr u8 HaltCode = 42;

void Report(StringRef line) {
    Dos::Result<u16> opened = Dos::Open(ReportName, Dos::OpenMode::Write);
    if (opened.IsError()) opened = Dos::Create(ReportName, Dos::Attribute::None);
    if (opened.IsError()) return;
    u16 handle = opened.Value();
    Registers r{};
    r.AX = 0x4202;  // to the end
    r.BX = handle;
    CallInterrupt(0x21, &r);
    Dos::Ignore(Dos::Write(handle, line.Data, line.Length));
    Dos::Ignore(Dos::Write(handle, "\r\n", 2));
    Dos::Ignore(Dos::Close(handle));
}

// Must be all zero at start, whatever the memory held before.
u8 Untouched[4096];

struct Constructed {
    Constructed() : Value(7) {}
    int Value;
};
Constructed Global;

Runtime::ExitProcedure previousFirst = nullptr;
Runtime::ExitProcedure previousSecond = nullptr;

void FirstExit() {
    Runtime::ExitProc = previousFirst;
    Report(StringRef("exit first"));
}

void SecondExit() {
    Runtime::ExitProc = previousSecond;
    Report(StringRef("exit second"));
}

StringRef Tail(char (&buffer)[127]) {
    u8 length = FarPeekByte(Runtime::PspSegment, PspTailOffset);
    if (length > sizeof buffer) length = sizeof buffer;
    FarRead(buffer, Runtime::PspSegment, PspTailOffset + 1, length);
    StringRef tail(buffer, length);
    while (!tail.IsEmpty() && tail[0] == ' ') tail = tail.From(1);
    return tail;
}

volatile int Zero = 0;

}  // namespace

int ProgramMain() {
    bool clear = true;
    for (u8 b : Untouched) clear = clear && b == 0;
    Report(clear ? StringRef("bss clear") : StringRef("bss dirty"));
    Report(Global.Value == 7 ? StringRef("constructed") : StringRef("not constructed"));

    Heap& heap = Runtime::ProgramHeap;
    u16 largest = heap.LargestFree();
    void* all = heap.Allocate(largest);
    void* more = heap.Allocate(16);
    Report(all != nullptr && more == nullptr ? StringRef("heap refuses past its limit") : StringRef("heap wrong"));
    heap.Release(all);

    previousFirst = Runtime::ExitProc;
    Runtime::ExitProc = FirstExit;
    previousSecond = Runtime::ExitProc;
    Runtime::ExitProc = SecondExit;

    char buffer[127];
    StringRef how = Tail(buffer);
    if (how == StringRef("halt")) Runtime::Halt(HaltCode);
    if (how == StringRef("divide")) {
        Report(StringRef("dividing"));
        Global.Value = Global.Value / Zero;
    }
    if (how == StringRef("key")) Console::ReadChar();
    if (how == StringRef("pending")) {
        u16 key;
        Machine::KeyAvailable(key);
        Report(Runtime::BreakPending ? StringRef("break pending") : StringRef("no break"));
        Report(StringRef("working"));
        Console::ReadChar();
        Report(StringRef("read a key"));
    }
    return 0;
}
