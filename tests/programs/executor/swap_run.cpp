// SWAPRUN.EXE: runs the command line of its own tail through RunWithSwap and
// logs what its hook saw to SWAPRUN.TXT in the current directory.
//
//   SWAPRUN [/S] [/N] [/P] [/X] [/E] [/Y] [/R:n] [/K:n] [command line]
//
//   /S    through the command interpreter
//   /N    no logging hook: only the store of the first run is logged, at the end
//   /P    a plain EXEC without swapping, for comparison
//   /X    hold every free EMS page while it runs, so the store is not EMS
//   /E    hide the EMS manager while it runs (vector 67h at an IRET), so the store is not EMS
//   /Y    hold all free XMS while it runs, so the store is not XMS
//   /R:n  n runs (the benchmark times them with TIMER.COM)
//   /K:n  n more bytes of heap in use, for a larger region (200 when there is no room)
//
// Its code above the swap boundary and a block of patterned heap are summed
// before and after, each time after a call through the interrupt gate of
// another kind; "intact yes" says they came back unchanged. The exit code
// is the low byte of the last result, or 200 when the memory is not intact.
// The resident stack between the capture copy and the frame is filled with a
// pattern first: "stack n" is the most of it the runs used, in bytes.

#include "executor/executor.h"
#include "executor/child_command.h"
#include "executor/swap_core.h"
#include "executor/swap_store.h"
#include "runtime/case_map.h"
#include "runtime/console.h"
#include "runtime/dos.h"
#include "runtime/far_memory.h"
#include "runtime/heap.h"
#include "runtime/interrupt.h"
#include "runtime/runtime.h"
#include "tests/programs/executor/test_report.h"

extern "C" {
extern u8 __swap_boundary[];
extern u8 __code_end[];
}

namespace {

using TestReport::Line;

constexpr char LogFile[] = "SWAPRUN.TXT";
constexpr u16 PatternBytes = 12000;
constexpr u8 NotIntactExit = 200;
constexpr u8 BreakVector = 0x1B;
constexpr u8 CtrlCVector = 0x23;
constexpr u8 EmsInterrupt = 0x67;
constexpr u8 MultiplexInterrupt = 0x2F;

struct Options {
    RunVia Via = RunVia::Program;
    bool NoHook = false;
    bool Plain = false;
    bool HoldEms = false;
    bool HoldXms = false;
    bool HideEms = false;
    u16 Runs = 1;
    u16 ExtraHeap = 0;
    StringRef Command;
};

u8* pattern = nullptr;

constexpr u16 StackFill = 0x5A5A;
u16 StackBottom() { return u16(uintptr_t(SwapCoreCapture) + CaptureLayout::Size); }
u16 StackTop() { return u16(uintptr_t(SwapCoreFrame)); }

void FillStack() {
    FarFillWords(CodeSegment(), StackBottom(), StackFill, u16((StackTop() - StackBottom()) / 2));
}

// From the bottom up, the first byte that is not the pattern's.
u16 StackUsed() {
    u16 at = StackBottom();
    while (at < StackTop() && FarPeekByte(CodeSegment(), at) == u8(StackFill)) ++at;
    return u16(StackTop() - at);
}
FarAddress breakAtStart, ctrlCAtStart;

void Log(StringRef line) { TestReport::AppendToFile(LogFile, line); }

void LogNumber(StringRef label, i32 value) {
    Line line(label);
    line.Append(Decimal(value));
    Log(line);
}

Options ParseOptions(StringRef tail) {
    Options o;
    u16 at = 0;
    auto skipSpaces = [&] {
        while (at < tail.Length && tail[at] == ' ') ++at;
    };
    skipSpaces();
    while (at + 1 < tail.Length && tail[at] == '/') {
        char option = UpperChar(tail[at + 1]);
        u16 end = u16(at + 2);
        if ((option == 'R' || option == 'K') && end < tail.Length && tail[end] == ':') {
            u16 n = 0;
            for (++end; end < tail.Length && tail[end] >= '0' && tail[end] <= '9'; ++end)
                n = u16(n * 10 + (tail[end] - '0'));
            (option == 'R' ? o.Runs : o.ExtraHeap) = n;
        } else if (option == 'S') {
            o.Via = RunVia::Interpreter;
        } else if (option == 'N') {
            o.NoHook = true;
        } else if (option == 'P') {
            o.Plain = true;
        } else if (option == 'X') {
            o.HoldEms = true;
        } else if (option == 'Y') {
            o.HoldXms = true;
        } else if (option == 'E') {
            o.HideEms = true;
        } else {
            break;
        }
        if (end < tail.Length && tail[end] != ' ') break;
        at = end;
        skipSpaces();
    }
    o.Command = tail.From(at);
    return o;
}

u32 Sum(u32 sum, const u8* bytes, u16 count) {
    for (u16 i = 0; i < count; ++i) sum = (sum << 5 | sum >> 27) ^ bytes[i];
    return sum;
}

// The code above the boundary and the pattern block: all of it is swapped.
u32 MemorySum() {
    // CallInterrupt patches its INT instruction: the same number before each sum.
    constexpr u8 DosInterrupt = 0x21;
    constexpr u16 GetVersion = 0x3000;
    Registers version{};
    version.AX = GetVersion;
    CallInterrupt(DosInterrupt, &version);
    u8 chunk[256];
    u32 sum = 0;
    u16 code = CodeSegment();
    u16 end = u16(uintptr_t(__code_end));
    for (u16 at = u16(uintptr_t(__swap_boundary)); at < end;) {
        u16 left = u16(end - at);
        u16 n = left < sizeof chunk ? left : u16(sizeof chunk);
        FarRead(chunk, code, at, n);
        sum = Sum(sum, chunk, n);
        at = u16(at + n);
    }
    return Sum(sum, pattern, PatternBytes);
}

Line StoreLine() {
    Line line("store ");
    constexpr StringRef StoreNames[] = {"none", "ems", "xms", "file"};
    line.Append(StoreNames[u8(SwapState.Store)]);
    line.Append(StringRef(" size "));
    line.Append(Decimal(u32(SwapState.SwapSize)));
    return line;
}

Line firstStore;

void QuietHook(SwapPhase phase) {
    if (phase == SwapPhase::BeforeChild && firstStore.IsEmpty()) firstStore = StoreLine();
}

void Hook(SwapPhase phase) {
    Line line("phase ");
    line.Append(Decimal(u8(phase)));
    Log(line);
    if (phase == SwapPhase::BeforeChild) {
        Log(StoreLine());
        breakAtStart = Dos::GetVector(BreakVector);
        ctrlCAtStart = Dos::GetVector(CtrlCVector);
    } else if (phase == SwapPhase::Restore) {
        FarAddress breakNow = Dos::GetVector(BreakVector);
        FarAddress ctrlCNow = Dos::GetVector(CtrlCVector);
        bool same = breakNow.Offset == breakAtStart.Offset && breakNow.Segment == breakAtStart.Segment &&
                    ctrlCNow.Offset == ctrlCAtStart.Offset && ctrlCNow.Segment == ctrlCAtStart.Segment;
        Log(same ? StringRef("vectors same") : StringRef("vectors changed"));
    }
}

i16 RunPlain(StringRef command) {
    static u8 blankFcb[16] = {0, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    ChildCommand child;
    SplitCommand(command, RunVia::Program, StringRef(), child);
    ExecStrings strings;
    BuildExecStrings(child.Program, child.Params, strings);
    u16 data = DataSegment();
    Dos::ExecParameterBlock block{
        0,
        FarAddress{u16(uintptr_t(&strings.Tail)), data},
        FarAddress{u16(uintptr_t(blankFcb)), data},
        FarAddress{u16(uintptr_t(blankFcb)), data},
    };
    Runtime::SwapVectors();
    Dos::Result<void> executed = Dos::Execute(strings.ProgramPath, block);
    Runtime::SwapVectors();
    return i16(executed.ErrorCode());
}

// A run's result as one number in the log and the exit code: 0, the DOS
// error of a refused load, or a negative number for the executor's own.
i16 ResultNumber(RunResult result) {
    switch (result.Outcome) {
    case RunOutcome::Ended: return 0;
    case RunOutcome::LoadRefused: return i16(result.Error);
    case RunOutcome::SwapOutFailed: return -1;
    case RunOutcome::NoSwapStore: return -5;
    case RunOutcome::ProgramPathTooLong: return -6;
    case RunOutcome::CommandLineTooLong: return -7;
    case RunOutcome::NoCaptureFile: return -8;
    }
    return 0;
}

// Takes every free EMS page; returns the handle, or 0 when none was taken.
u16 HoldAllEms() {
    if (Dos::GetVector(EmsInterrupt).IsNull()) return 0;
    Registers r{};
    r.AX = 0x4200;
    CallInterrupt(EmsInterrupt, &r);
    if (r.AH() != 0 || r.BX == 0) return 0;
    u16 pages = r.BX;
    r = Registers{};
    r.AX = 0x4300;
    r.BX = pages;
    CallInterrupt(EmsInterrupt, &r);
    LogNumber(StringRef("held ems "), pages);
    return r.AH() == 0 ? r.DX : 0;
}

void FreeEms(u16 handle) {
    Registers r{};
    r.AX = 0x4500;
    r.DX = handle;
    CallInterrupt(EmsInterrupt, &r);
}

FarAddress XmsEntry() {
    Registers r{};
    r.AX = 0x4300;
    CallInterrupt(MultiplexInterrupt, &r);
    if (r.AL() != 0x80) return FarAddress{};
    r = Registers{};
    r.AX = 0x4310;
    CallInterrupt(MultiplexInterrupt, &r);
    return FarAddress{r.BX, r.ES};
}

// Takes the largest free XMS block; returns its handle, or 0 when none was taken.
u16 HoldAllXms(FarAddress entry) {
    if (entry.IsNull()) return 0;
    Registers r{};
    r.AX = 0x0800;
    CallFar(entry, &r);
    u16 kb = r.AX;
    if (kb == 0) return 0;
    r = Registers{};
    r.AX = 0x0900;
    r.DX = kb;
    CallFar(entry, &r);
    LogNumber(StringRef("held xms "), kb);
    return r.AX == 1 ? r.DX : 0;
}

void FreeXms(FarAddress entry, u16 handle) {
    Registers r{};
    r.AX = 0x0A00;
    r.DX = handle;
    CallFar(entry, &r);
}

}  // namespace

int ProgramMain() {
    InitSwapExec();
    Options options = ParseOptions(TestReport::CommandTail());
    Line line("run ");
    line.Append(options.Command);
    Log(line);

    pattern = static_cast<u8*>(Runtime::ProgramHeap.Allocate(PatternBytes));
    if (pattern == nullptr) return NotIntactExit;
    if (options.ExtraHeap != 0 && Runtime::ProgramHeap.Allocate(options.ExtraHeap) == nullptr) return NotIntactExit;
    for (u16 i = 0; i < PatternBytes; ++i) pattern[i] = u8(i * 7 + (i >> 8));
    Registers dta{};
    dta.AX = 0x2F00;
    CallInterrupt(0x21, &dta);
    u32 before = MemorySum();

    FarAddress emsVector = Dos::GetVector(EmsInterrupt);
    static const u8 iretOnly = 0xCF;
    if (options.HideEms) Dos::SetVector(EmsInterrupt, FarAddress{u16(uintptr_t(&iretOnly)), DataSegment()});
    u16 heldEms = options.HoldEms ? HoldAllEms() : 0;
    FarAddress xms = XmsEntry();
    u16 heldXms = options.HoldXms ? HoldAllXms(xms) : 0;
    i16 result = 0;
    FillStack();
    for (u16 run = 0; run < options.Runs; ++run) {
        result = options.Plain ? RunPlain(options.Command)
                               : ResultNumber(RunWithSwap(options.Command, options.Via,
                                                          options.NoHook ? QuietHook : Hook, StringRef("DUV.SWP")));
    }
    if (heldEms != 0) FreeEms(heldEms);
    if (heldXms != 0) FreeXms(xms, heldXms);
    if (options.HideEms) Dos::SetVector(EmsInterrupt, emsVector);

    if (!firstStore.IsEmpty()) Log(firstStore);
    LogNumber(StringRef("stack "), StackUsed());
    Registers multiplex{};
    multiplex.AX = 0x4300;  // is an XMS driver there
    CallInterrupt(MultiplexInterrupt, &multiplex);
    bool intact = MemorySum() == before;
    Log(intact ? StringRef("intact yes") : StringRef("intact no"));
    LogNumber(StringRef("result "), result);

    line = StringRef("SWAPRUN result ");
    line.Append(Decimal(i32(result)));
    Console::WriteLine(line);
    return intact ? u8(result) : NotIntactExit;
}
