// The demo's editor, compiler, linker and debugger: one small program under
// four names that shows what the shell handed it and how much memory it got.

#include "runtime/console.h"
#include "runtime/dos.h"
#include "runtime/drive_path.h"
#include "runtime/environment.h"
#include "runtime/far_memory.h"
#include "runtime/runtime.h"

namespace {

constexpr u16 PspTailOffset = 0x80;
constexpr u16 AllOfMemory = 0xFFFF;

}  // namespace

int ProgramMain() {
    u16 psp = Runtime::PspSegment;

    Console::Write(StringRef("DUV demo tool "));
    Console::WriteLine(EnvProgramName(FindOwnEnv()));

    Console::Write(StringRef("  Command tail:   ["));
    u8 length = FarPeekByte(psp, PspTailOffset);
    for (u8 i = 0; i < length && i < 127; ++i) Console::Write(char(FarPeekByte(psp, u16(PspTailOffset + 1 + i))));
    Console::WriteLine(StringRef("]"));

    Console::Write(StringRef("  PATH:           "));
    Console::WriteLine(EnvLookup(FindOwnEnv(), StringRef("PATH")));

    DriveDirectory directory;
    CurrentDriveDirectory(directory);
    Console::Write(StringRef("  Directory:      "));
    Console::WriteLine(directory);

    u16 segment = 0;
    u16 largest = 0;
    Dos::AllocateBlock(AllOfMemory, segment, largest);
    Console::Write(StringRef("  Free memory:    "));
    Console::WriteDecimal(i32(u32(largest) * 16));
    Console::WriteLine(StringRef(" bytes in one block"));
    return 0;
}
