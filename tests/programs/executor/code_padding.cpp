// 32 KB in the code segment, above the swap boundary, for SWAPBIG.EXE: its
// data segment alone cannot hold a heap that makes its region as large as
// DUVSHELL's. A constructor reads it, so the link keeps it.

#include "runtime/types.h"

namespace {
constexpr u16 PaddingBytes = 32768;
[[gnu::section(".text.padding")]] volatile u8 padding[PaddingBytes] = {1};
}  // namespace

[[gnu::constructor]] void KeepCodePadding() { (void)padding[0]; }
