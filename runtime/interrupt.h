#pragma once

#include "runtime/types.h"

// Register image for a software interrupt. Segment registers are passed in and
// read back; the caller's own DS, SS and stack are preserved.
struct Registers {
    u16 AX, BX, CX, DX, SI, DI, BP, DS, ES, Flags;

    u8 AL() const { return u8(AX); }
    u8 AH() const { return u8(AX >> 8); }
    bool Carry() const { return (Flags & CarryFlag) != 0; }
    bool Zero() const { return (Flags & ZeroFlag) != 0; }

    static constexpr u16 CarryFlag = 0x0001;
    static constexpr u16 ZeroFlag = 0x0040;
};
static_assert(sizeof(Registers) == 20);

// Issues INT number with the registers given; DS and ES of the image are
// loaded (0 means the caller's data segment) and every register comes back.
extern "C" AsmLinkage void CallInterrupt(u8 number, Registers* regs);
// INT Number issued in place, for a call that passes and returns no segment:
// AX, BX, CX, DX, SI and DI go in, AX to DX and the flags come back, and DS
// and ES are the program's data segment (a pointer in DX, SI or DI is one
// into it). BP, DS and ES are kept across the call, as CallInterrupt keeps
// them: some BIOSes change BP, and a hook a child left resident may change
// anything. CallInterrupt loads and stores every register of the image, some
// 60 instructions a call; this leaves them to the compiler, which needs few.
template <u8 Number>
[[gnu::always_inline]] inline void Interrupt(Registers& r) {
    u16 si = r.SI;
    u16 di = r.DI;
    // pushw and popw: a bare push of a segment register is a 32-bit one
    // under -m16, two bytes of stack and a prefix byte more each.
    asm volatile("push %%bp\n\t"
                 "pushw %%ds\n\t"
                 "pushw %%es\n\t"
                 "int %[number]\n\t"
                 "popw %%es\n\t"
                 "popw %%ds\n\t"
                 "pop %%bp\n\t"
                 "pushfw\n\t"
                 "pop %%di"
                 : "+a"(r.AX), "+b"(r.BX), "+c"(r.CX), "+d"(r.DX), "+S"(si), "+D"(di)
                 : [number] "i"(Number)
                 : "cc", "memory");
    r.Flags = di;
}

// Calls the far entry point with the registers given, as CallInterrupt does
// (a driver's entry such as XMS's; it returns with a far RET).
extern "C" AsmLinkage void CallFar(FarAddress entry, Registers* regs);

// The program's data segment, which is also its stack and extra segment.
extern "C" AsmLinkage u16 DataSegment();
// The code segment; the executor's resident part lies at its start.
extern "C" AsmLinkage u16 CodeSegment();
