#pragma once

// FARCALL.EXE's functions, split over its three code segments: near.cpp is
// the first, far.cpp the far segment far1, far2.cpp far2.

#include "runtime/fixed_string.h"
#include "runtime/types.h"

struct Quad {
    i32 A, B, C, D;
};

struct Shape {
    virtual i32 Area() const = 0;
};

using Transform = i32 (*)(i32);

// An inline member that both near.cpp and far.cpp emit: the link keeps the
// first segment's copy, so far.cpp calls it far, with a value its caller needs
// in ECX, which the return stub overwrites.
struct Counter {
    i32 Base;
    __attribute__((noinline, noclone)) i32 Plus(i32 x) const { return Base + x; }
};

// near.cpp
void Report(StringRef name, i32 value);
i32 NearTwice(i32 x);
i32 NearNest(i32 depth);
i32 NearPlus(const Counter& counter, i32 x);

// far.cpp
i32 FarSum5(i32 a, i32 b, i32 c, i32 d, i32 e);
i32 FarCallsNear(i32 x);
i32 FarTail(i32 x);
Quad FarQuad(i32 first);
uint64_t FarWide(u32 high);
Transform FarTriple();
i32 FarApply(Transform f, i32 x);
i32 FarArea(const Shape& shape);
const Shape& FarSquare();
i32 FarConstructed();
i32 FarNest(i32 depth);
// x + 3 * x, with 3 * x held in ECX across a far call.
i32 FarKeepsEcx(const Counter& counter, i32 x);
// Returns at once: what a far call leaves of ECX and the flags is the stubs'.
void FarNothing();
// Puts a far function at the head of the exit chain.
void FarJoinExitChain();

// far2.cpp
i32 Far2Mix(i32 x);
Transform Far2Triple();
