#include "runtime/runtime.h"
#include "tests/programs/farcall/farcall.h"

namespace {

constexpr i32 ConstructedValue = 7;

i32 Triple(i32 x) { return 3 * x; }

struct FarSquareShape : Shape {
    explicit FarSquareShape(i32 side) : side_(side) {}
    i32 Area() const override { return side_ * side_; }
    i32 side_;
};

struct Constructed {
    Constructed() : Value(ConstructedValue) {}
    i32 Value;
};

const FarSquareShape Square(3);
Constructed Global;
Runtime::ExitProcedure previousExit = nullptr;

void FarExit() {
    // Restored first, so the procedure saved by FarJoinExitChain is next in the chain again.
    Runtime::ExitProc = previousExit;
    Report("far exit", 1);
}

}  // namespace

i32 FarSum5(i32 a, i32 b, i32 c, i32 d, i32 e) { return a + b + c + d + e; }
i32 FarCallsNear(i32 x) { return NearTwice(x) + 1; }
i32 FarTail(i32 x) { return NearTwice(x); }
Quad FarQuad(i32 first) { return Quad{first, first + 1, first + 2, first + 3}; }
uint64_t FarWide(u32 high) { return (uint64_t(high) << 32) | 1; }
Transform FarTriple() { return Triple; }
i32 FarApply(Transform f, i32 x) { return f(x); }
i32 FarArea(const Shape& shape) { return shape.Area(); }
const Shape& FarSquare() { return Square; }
i32 FarConstructed() { return Global.Value; }
// A recursion between segments through direct calls fails the link, which
// cannot bound its far calls; through a pointer it is the run-time check's.
Transform NearNestPointer = NearNest;
i32 FarNest(i32 depth) { return depth == 0 ? 0 : 1 + NearNestPointer(depth - 1); }
i32 FarKeepsEcx(const Counter& counter, i32 x) {
    i32 kept = 3 * x;
    asm volatile("" : "+c"(kept));  // in ECX before the call
    i32 sum = counter.Plus(x);
    asm volatile("" : "+c"(kept));  // and after it
    return sum + kept;
}
void FarNothing() {}
void FarJoinExitChain() {
    previousExit = Runtime::ExitProc;
    Runtime::ExitProc = FarExit;
}
