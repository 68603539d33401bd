#pragma once

#include <stddef.h>
#include <stdint.h>

using u8 = uint8_t;
using u16 = uint16_t;
using u32 = uint32_t;
using i8 = int8_t;
using i16 = int16_t;
using i32 = int32_t;

// A real-mode address: what DOS and the BIOS hand out and take.
struct FarAddress {
    u16 Offset;
    u16 Segment;

    constexpr u32 Linear() const { return u32(Segment) * 16 + Offset; }
    constexpr bool IsNull() const { return Offset == 0 && Segment == 0; }
};
static_assert(sizeof(FarAddress) == 4);
