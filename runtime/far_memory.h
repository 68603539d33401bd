#pragma once

#include "runtime/types.h"

// Memory outside the data segment: video memory, the PSP, memory control
// blocks, environment blocks.
extern "C" {
u8 FarPeekByte(u16 segment, u16 offset);
u16 FarPeekWord(u16 segment, u16 offset);
void FarPokeWord(u16 segment, u16 offset, u16 value);
void FarRead(void* destination, u16 segment, u16 offset, u16 count);
void FarWrite(u16 segment, u16 offset, const void* source, u16 count);
void FarFillWords(u16 segment, u16 offset, u16 value, u16 count);
}
