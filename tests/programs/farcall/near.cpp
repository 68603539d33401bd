// FARCALL.EXE: calls, function pointers and virtual calls between code
// segments, for the DOSBox tests. Writes "name value" lines to standard
// error; with anything in its command tail it nests far calls until the
// return stack of far calls is full. A far exit procedure reports last.

#include "runtime/decimal.h"
#include "runtime/dos.h"
#include "runtime/far_memory.h"
#include "runtime/runtime.h"
#include "tests/programs/farcall/farcall.h"

namespace {

constexpr u16 PspTailOffset = 0x80;
constexpr i32 DeepNesting = 1000;
constexpr i32 Nesting = 20;

void Write(StringRef text) {
    Dos::Ignore(Dos::Write(Dos::StandardError, text.Data, text.Length));
}

struct NearSquare : Shape {
    explicit NearSquare(i32 side) : side_(side) {}
    i32 Area() const override { return side_ * side_; }
    i32 side_;
};

// ECX and the carry flag as a far call to a function that leaves both alone
// gives them back: 1 where the far call keeps one.
struct KeptAcrossFarCall {
    i32 Ecx;
    i32 Carry;
};

KeptAcrossFarCall ProbeFarCall() {
    constexpr u32 Pattern = 0x5A5A5A5A;
    constexpr u32 CarryFlag = 1;
    u32 ecx;
    u32 flags;
    asm volatile("movl %2, %%ecx\n\tstc\n\tcalll %P3\n\tpushfl\n\tpopl %1"
                 : "=&c"(ecx), "=r"(flags)
                 : "i"(Pattern), "i"(FarNothing)
                 : "eax", "edx", "cc", "memory");
    return KeptAcrossFarCall{ecx == Pattern, i32(flags & CarryFlag)};
}

}  // namespace

void Report(StringRef name, i32 value) {
    Write(name);
    Write(" ");
    Write(Decimal(value));
    Write("\r\n");
}

i32 NearTwice(i32 x) { return 2 * x; }

i32 NearPlus(const Counter& counter, i32 x) { return counter.Plus(x); }

i32 NearNest(i32 depth) { return depth == 0 ? 0 : 1 + FarNest(depth - 1); }

int ProgramMain() {
    FarJoinExitChain();
    if (FarPeekByte(Runtime::PspSegment, PspTailOffset) != 0) Report("deep", FarNest(DeepNesting));
    Report("stack arguments", FarSum5(1, 2, 3, 4, 5));
    Report("far calls near", FarCallsNear(20));
    Report("tail call", FarTail(7));
    Quad q = FarQuad(3);
    Report("structure", q.A + 10 * q.B + 100 * q.C + 1000 * q.D);
    Report("64-bit result", i32(FarWide(5) >> 32));
    Report("far pointer", FarTriple()(9));
    Report("near pointer", FarApply(NearTwice, 8));
    Report("one pointer", FarTriple() == Far2Triple());
    NearSquare square(4);
    Report("near virtual", FarArea(square));
    Report("far virtual", FarSquare().Area());
    Report("constructed", FarConstructed());
    Report("nested", FarNest(Nesting));
    Report("second far segment", Far2Mix(5));
    i32 sum = 0;
    for (i32 i = 0; i < 10; ++i) sum += FarSum5(i, i, i, i, i);
    Report("kept registers", sum);
    Counter none{0};
    Report("ECX kept across a far call", NearPlus(none, 0) + FarKeepsEcx(none, 5));
    KeptAcrossFarCall kept = ProbeFarCall();
    Report("stubs keep ECX", kept.Ecx);
    Report("stubs keep the carry flag", kept.Carry);
    return 0;
}
