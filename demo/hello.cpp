// HELLO.EXE, the demo project's built program.

#include "runtime/console.h"
#include "runtime/dos.h"

// Prints a greeting and the largest free block, widened to 32 bits before paragraphs become bytes,
// since 64 KB or more would overflow 16.
int ProgramMain() {
    Console::WriteLine(StringRef("Hello from the demo project!"));
    Console::Write(StringRef("While it runs under DUV it has "));
    Console::WriteDecimal(i32(u32(Dos::LargestFreeBlock()) * ParagraphBytes));
    Console::WriteLine(StringRef(" bytes of conventional memory free."));
    return 0;
}
