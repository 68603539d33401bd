#pragma once

#include <stddef.h>
#include <stdint.h>

using u8 = uint8_t;
using u16 = uint16_t;
using u32 = uint32_t;
using i8 = int8_t;
using i16 = int16_t;
using i32 = int32_t;

// The unit of a segment and of DOS memory blocks.
constexpr u16 ParagraphBytes = 16;

// The convention at every seam between C++ and NASM, in both directions: the
// first three integer arguments in EAX, EDX and ECX (a 4-byte struct such as
// FarAddress as one of them), the rest on the stack above a 32-bit return
// address. The DOS build compiles everything so (-mregparm=3); the attribute
// says it where NASM depends on it. The host tests' stand-ins are C++ on both
// sides and keep the host's own convention.
#if defined(__i386__)
#define AsmLinkage __attribute__((regparm(3)))
#else
#define AsmLinkage
#endif

// A real-mode address: what DOS and the BIOS hand out and take.
struct FarAddress {
    u16 Offset;
    u16 Segment;

    constexpr u32 Linear() const { return u32(Segment) * ParagraphBytes + Offset; }
    constexpr bool IsNull() const { return Offset == 0 && Segment == 0; }
    constexpr bool operator==(const FarAddress&) const = default;
};
static_assert(sizeof(FarAddress) == 4);
