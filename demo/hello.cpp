// HELLO.EXE, the demo project's built program.

#include "runtime/console.h"
#include "runtime/dos.h"

int ProgramMain() {
    Console::WriteLine(StringRef("Hello from the demo project!"));
    u16 segment = 0;
    u16 largest = 0;
    Dos::AllocateBlock(0xFFFF, segment, largest);
    Console::Write(StringRef("While it runs under DUV it has "));
    Console::WriteDecimal(i32(u32(largest) * 16));
    Console::WriteLine(StringRef(" bytes of conventional memory free."));
    return 0;
}
