// The demo's editor, compiler, linker and debugger: one small program under
// four names that shows what the shell handed it and how much memory it got.

#include "runtime/console.h"
#include "runtime/dos.h"
#include "runtime/environment.h"
#include "runtime/far_memory.h"
#include "runtime/runtime.h"

namespace {

constexpr u16 PspTailOffset = 0x80;
constexpr u16 EnvironmentLimit = 0x8000;
constexpr u16 AllOfMemory = 0xFFFF;

// DOS 3 and later put the program's own path behind the environment's
// final zero and a word count.
void WriteOwnName(u16 env) {
    u16 at = 0;
    while (at < EnvironmentLimit && !(FarPeekByte(env, at) == 0 && FarPeekByte(env, u16(at + 1)) == 0)) ++at;
    at = u16(at + 4);
    for (; at < EnvironmentLimit && FarPeekByte(env, at) != 0; ++at) Console::Write(char(FarPeekByte(env, at)));
}

}  // namespace

int ProgramMain() {
    u16 psp = Runtime::PspSegment;
    u16 env = FarPeekWord(psp, Dos::PspEnvironmentOffset);

    Console::Write(StringRef("DUV demo tool "));
    WriteOwnName(env);
    Console::WriteLine();

    Console::Write(StringRef("  Command tail:   ["));
    u8 length = FarPeekByte(psp, PspTailOffset);
    for (u8 i = 0; i < length && i < 127; ++i) Console::Write(char(FarPeekByte(psp, u16(PspTailOffset + 1 + i))));
    Console::WriteLine(StringRef("]"));

    Console::Write(StringRef("  PATH:           "));
    Console::WriteLine(EnvLookup(FindOwnEnv(), StringRef("PATH")));

    char directory[65];
    Dos::GetCurrentDirectory(0, directory);
    Console::Write(StringRef("  Directory:      "));
    Console::Write(char('A' + Dos::CurrentDrive()));
    Console::Write(StringRef(":\\"));
    Console::WriteLine(StringRef::FromZeroTerminated(directory));

    u16 segment = 0;
    u16 largest = 0;
    Dos::AllocateBlock(AllOfMemory, segment, largest);
    Console::Write(StringRef("  Free memory:    "));
    Console::WriteDecimal(i32(u32(largest) * 16));
    Console::WriteLine(StringRef(" bytes in one block"));
    return 0;
}
