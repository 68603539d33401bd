// The demo's editor, compiler, linker and debugger: one small program under
// four names that shows what the shell handed it and how much memory it got.
// It writes through DOS's standard handles, as a real tool does, so that a
// capture gets it. With /MSG in its command tail it also reports a few
// messages on the source file it was given, on both standard output and
// standard error, in the formats compilers use.

#include "runtime/decimal.h"
#include "runtime/dos.h"
#include "runtime/drive_path.h"
#include "runtime/environment.h"
#include "runtime/far_memory.h"
#include "runtime/runtime.h"

namespace {

constexpr u16 PspTailOffset = 0x80;
constexpr StringRef MessagesSwitch = "/MSG";

void Write(u16 handle, StringRef text) {
    Dos::Ignore(Dos::Write(handle, text.Data, text.Length));
}
void Out(StringRef text) { Write(Dos::StandardOutput, text); }
void OutLine(StringRef text = StringRef()) {
    Out(text);
    Out(StringRef("\r\n"));
}

bool Contains(StringRef text, StringRef word) {
    for (u16 i = 0; i + word.Length <= text.Length; ++i)
        if (text.From(i).Left(word.Length) == word) return true;
    return false;
}

// The first word of the tail: the source file.
StringRef FirstWord(StringRef tail) {
    u16 start = 0;
    while (start < tail.Length && tail[start] == ' ') ++start;
    StringRef rest = tail.From(start);
    return rest.Left(rest.Find(' '));
}

void Message(u16 handle, StringRef before, StringRef file, StringRef after) {
    FixedString<120> line(before);
    line.Append(file);
    line.Append(after);
    line.Append(StringRef("\r\n"));
    Write(handle, line);
}

void ReportMessages(StringRef file) {
    OutLine();
    Message(Dos::StandardOutput, StringRef("Compiling "), file, StringRef());
    Message(Dos::StandardOutput, StringRef(), file, StringRef("(4,5): Error: unknown identifier 'prinf'"));
    Message(Dos::StandardError, StringRef(), file, StringRef(":5:13: error: expected ';' before '}'"));
    Message(Dos::StandardOutput, StringRef("Warning "), file, StringRef(" 1: the header is not used"));
    OutLine(StringRef("2 errors, 1 warning"));
}

}  // namespace

int ProgramMain() {
    u16 psp = Runtime::PspSegment;

    Out(StringRef("DUV demo tool "));
    OutLine(EnvProgramName(FindOwnEnv()));

    char tail[127];
    u8 length = FarPeekByte(psp, PspTailOffset);
    if (length > sizeof tail) length = sizeof tail;
    FarRead(tail, psp, u16(PspTailOffset + 1), length);
    StringRef command(tail, length);
    Out(StringRef("  Command tail:   ["));
    Out(command);
    OutLine(StringRef("]"));

    Out(StringRef("  PATH:           "));
    OutLine(EnvLookup(FindOwnEnv(), StringRef("PATH")));

    DosDirectory directory;
    Dos::Ignore(CurrentDriveDirectory(directory));
    Out(StringRef("  Directory:      "));
    OutLine(directory);

    Out(StringRef("  Free memory:    "));
    Out(Decimal(u32(Dos::LargestFreeBlock()) * ParagraphBytes));
    OutLine(StringRef(" bytes in one block"));

    if (Contains(command, MessagesSwitch)) ReportMessages(FirstWord(command));
    return 0;
}
