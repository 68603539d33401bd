#include "runtime/console.h"
#include "runtime/runtime.h"

extern "C" {
using Constructor = void (*)();
extern Constructor __init_array_start[];
extern Constructor __init_array_end[];
}

// Called by runtime/start.asm once segments and .bss are set up.
extern "C" [[noreturn]] AsmLinkage void RuntimeStart(u32 psp) {
    Runtime::PspSegment = u16(psp);
    Runtime::SizeMemoryBlock();
    for (Constructor* c = __init_array_start; c != __init_array_end; ++c) (*c)();
    Runtime::TakeVectors();
    Console::Init();
    Runtime::Halt(u8(ProgramMain()));
}
