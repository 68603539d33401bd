// 48 KB of code in a far segment, above the swap boundary, for SWAPBIG.EXE: its
// data segment alone cannot hold a heap that makes its region as large as
// DUVSHELL's. A constructor reads it, so the link keeps it.

#include "runtime/types.h"

namespace {
constexpr u16 PaddingBytes = 49152;
}  // namespace

extern "C" const volatile u8 CodePadding[PaddingBytes];

// The bytes are made in assembly: GCC gives a C++ object placed in a code
// section the flags of a data section, which the assembler warns of.
[[gnu::constructor]] void KeepCodePadding() {
    asm(".pushsection .text.padding, \"ax\", @progbits\n"
        "CodePadding:\n\t"
        ".fill %c0, 1, 1\n"
        ".popsection"
        :
        : "i"(int(PaddingBytes)));
    (void)CodePadding[0];
}
