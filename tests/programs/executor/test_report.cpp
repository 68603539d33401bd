/*
 * Formats report lines and sends each one to the console and to a file that is opened, extended
 * and closed again for that line, so no handle stays open between calls.
 */
#include "tests/programs/executor/test_report.h"

#include "runtime/console.h"
#include "runtime/dos.h"
#include "runtime/far_memory.h"
#include "runtime/interrupt.h"
#include "runtime/runtime.h"

namespace TestReport {
namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr u16 PspTailLength = 0x80;
char tail[127];

// The zeroed registers leave the offset in CX:DX at 0, so the position becomes the end itself.
void SeekToEnd(u16 handle) {
    Registers r{};
    r.AX = 0x4202;
    r.BX = handle;
    CallInterrupt(0x21, &r);
}

}  // namespace

// Works from the top digit down: 4 digits shift by 12, 8, 4 and 0. digits must be at most 8, the
// width of value.
void AppendHex(Line& line, u32 value, u8 digits) {
    for (u8 i = digits; i > 0; --i) line.Append(HexDigits[(value >> (4 * (i - 1))) & 0xF]);
}

void AppendAddress(Line& line, FarAddress address) {
    AppendHex(line, address.Segment, 4);
    line.Append(':');
    AppendHex(line, address.Offset, 4);
}

void AppendToFile(const char* file, StringRef line) {
    Dos::Result<u16> opened = Dos::Open(file, Dos::OpenMode::Write);
    if (opened.IsError()) opened = Dos::Create(file, Dos::Attribute::None);
    if (opened.IsError()) return;
    u16 handle = opened.Value();
    SeekToEnd(handle);
    Dos::Ignore(Dos::Write(handle, line.Data, line.Length));
    Dos::Ignore(Dos::Write(handle, "\r\n", 2));
    Dos::Ignore(Dos::Close(handle));
}

void Report(StringRef line) {
    Console::WriteLine(line);
    AppendToFile("REPORT.TXT", line);
}

// The result points into tail, so the next call overwrites it.
StringRef CommandTail() {
    u8 length = FarPeekByte(Runtime::PspSegment, PspTailLength);
    if (length > sizeof tail) length = sizeof tail;
    FarRead(tail, Runtime::PspSegment, PspTailLength + 1, length);
    return StringRef(tail, length);
}

}  // namespace TestReport
