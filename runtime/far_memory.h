#pragma once

#include "runtime/types.h"

// Memory outside the data segment: video memory, the PSP, memory control
// blocks, environment blocks.
extern "C" {
AsmLinkage u8 FarPeekByte(u16 segment, u16 offset);
AsmLinkage u16 FarPeekWord(u16 segment, u16 offset);
AsmLinkage void FarPokeWord(u16 segment, u16 offset, u16 value);
// Four bytes in one read or write: an interrupt vector is never seen half
// changed.
AsmLinkage u32 FarPeekDword(u16 segment, u16 offset);
AsmLinkage void FarPokeDword(u16 segment, u16 offset, u32 value);
AsmLinkage void FarRead(void* destination, u16 segment, u16 offset, u16 count);
AsmLinkage void FarWrite(u16 segment, u16 offset, const void* source, u16 count);
AsmLinkage void FarFillWords(u16 segment, u16 offset, u16 value, u16 count);
// count characters, each followed by attr: text as a text screen's cells.
AsmLinkage void FarWriteChars(u16 segment, u16 offset, const char* text, u16 count, u8 attr);
}
