/*
 * Copies the command tail from the PSP into the program's own memory for AsksForUsage to search,
 * and writes the usage text through DOS.
 */
#include "runtime/dos.h"
#include "runtime/far_memory.h"
#include "runtime/runtime.h"
#include "runtime/usage.h"

namespace {

constexpr u16 TailLengthOffset = offsetof(Dos::Psp, CommandTailLength);
constexpr u16 TailOffset = offsetof(Dos::Psp, CommandTail);
constexpr u8 TailCapacity = sizeof(Dos::Psp::CommandTail);

}  // namespace

FixedString<127> ProgramCommandTail() {
    char tail[TailCapacity];
    u8 length = FarPeekByte(Runtime::PspSegment, TailLengthOffset);
    // A length byte can say up to 255; cutting it keeps FarRead inside tail.
    if (length > TailCapacity) length = TailCapacity;
    FarRead(tail, Runtime::PspSegment, TailOffset, length);
    return FixedString<127>(StringRef(tail, length));
}

bool CommandLineAsksForUsage() { return AsksForUsage(ProgramCommandTail()); }

void WriteUsage(StringRef text) {
    Dos::Ignore(Dos::Write(Dos::StandardOutput, text.Data, text.Length));
}
