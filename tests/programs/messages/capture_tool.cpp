// A tool for the capture tests. It appends its command tail to C:\TAIL.TXT
// and writes, by the words of its tail:
//   (none)   a compiler's messages on standard output and standard error
//   /NONE    lines that are no messages
//   /HUGE    1,000 message lines, more than the Messages window keeps
//   /VIDEO   straight into video memory, nothing through DOS
//   /CD      changes to the root of its drive first
//   /FILL    32 KB blocks to standard output until the disk is full
//   /LIST p  appends "FOUND name" to C:\TAIL.TXT for each file matching p,
//            hidden ones too
//   /TYPE f  the bytes of file f on standard output
//   /DELTMP  deletes *.TMP in the current directory first, as a batch
//            tool's clean step does (DEL skips hidden files)
//   /DELALL  deletes *.* there first, as DEL *.* does

#include "runtime/decimal.h"
#include "runtime/dos.h"
#include "runtime/far_memory.h"
#include "runtime/interrupt.h"
#include "runtime/runtime.h"

namespace {

constexpr u16 PspTailOffset = 0x80;
constexpr u16 VideoSegment = 0xB800;
constexpr u16 HugeLines = 1000;
constexpr u16 FillBlock = 32768;
constexpr u8 GreyOnBlack = 0x07;
constexpr char TailFile[] = "C:\\TAIL.TXT";
constexpr char Root[] = "\\";

char tail[127];

void Write(u16 handle, StringRef text) {
    Dos::Ignore(Dos::Write(handle, text.Data, text.Length));
}

bool Has(StringRef text, StringRef word) {
    for (u16 i = 0; i + word.Length <= text.Length; ++i)
        if (text.From(i).Left(word.Length) == word) return true;
    return false;
}

void AppendTail(StringRef text) {
    Dos::Result<u16> opened = Dos::Open(TailFile, Dos::OpenMode::Write);
    if (opened.IsError()) opened = Dos::Create(TailFile, Dos::Attribute::None);
    if (opened.IsError()) return;
    u16 handle = opened.Value();
    Registers r{};
    r.AX = 0x4202;  // to the end
    r.BX = handle;
    CallInterrupt(0x21, &r);
    Write(handle, text);
    Write(handle, StringRef("\r\n"));
    Dos::Ignore(Dos::Close(handle));
}

// The word after the first occurrence of word, up to a blank.
StringRef WordAfter(StringRef text, StringRef word) {
    for (u16 i = 0; i + word.Length <= text.Length; ++i) {
        if (!(text.From(i).Left(word.Length) == word)) continue;
        StringRef rest = text.From(u16(i + word.Length));
        while (!rest.IsEmpty() && rest[0] == ' ') rest = rest.From(1);
        return rest.Left(rest.Find(' '));
    }
    return StringRef();
}

void ListMatches(StringRef pattern) {
    ZeroTerminated<80> name(pattern);
    Dos::SearchRecord found{};
    Dos::Result<void> searched = Dos::FindFirst(name.Text, Dos::Attribute::Hidden, found);
    for (; searched.IsOk(); searched = Dos::FindNext(found)) {
        FixedString<20> line(StringRef("FOUND "));
        line.Append(StringRef::FromZeroTerminated(found.Name));
        AppendTail(line);
    }
}

void Type(StringRef file) {
    ZeroTerminated<80> name(file);
    Dos::Result<u16> opened = Dos::Open(name.Text, Dos::OpenMode::Read);
    if (opened.IsError()) return;
    char chunk[512];
    for (;;) {
        u16 read = Dos::Read(opened.Value(), chunk, sizeof chunk).ValueOr(0);
        if (read == 0) break;
        Write(Dos::StandardOutput, StringRef(chunk, read));
    }
    Dos::Ignore(Dos::Close(opened.Value()));
}

void DeleteMatching(const char* pattern) {
    Dos::SearchRecord found{};
    for (Dos::Result<void> searched = Dos::FindFirst(pattern, Dos::Attribute::None, found); searched.IsOk();
         searched = Dos::FindNext(found))
        Dos::Ignore(Dos::Delete(found.Name));
}

void Fill() {
    static char block[FillBlock];
    for (u16 i = 0; i < FillBlock; ++i) block[i] = i % 64 == 63 ? '\n' : 'f';
    for (;;) {
        if (Dos::Write(Dos::StandardOutput, block, FillBlock).ValueOr(0) < FillBlock) return;
    }
}

}  // namespace

int ProgramMain() {
    u8 length = FarPeekByte(Runtime::PspSegment, PspTailOffset);
    if (length > sizeof tail) length = sizeof tail;
    FarRead(tail, Runtime::PspSegment, PspTailOffset + 1, length);
    StringRef words(tail, length);
    FixedString<129> quoted(StringRef("["));
    quoted.Append(words);
    quoted.Append(']');
    AppendTail(quoted);
    if (Has(words, StringRef("/LIST"))) ListMatches(WordAfter(words, StringRef("/LIST")));

    if (Has(words, StringRef("/CD"))) Dos::Ignore(Dos::ChangeDirectory(Root));
    if (Has(words, StringRef("/DELTMP"))) DeleteMatching("*.TMP");
    if (Has(words, StringRef("/DELALL"))) DeleteMatching("*.*");
    if (Has(words, StringRef("/VIDEO"))) {
        StringRef text("DIRECT TO VIDEO");
        for (u16 i = 0; i < text.Length; ++i)
            FarPokeWord(VideoSegment, u16(i * 2), u16(GreyOnBlack << 8 | u8(text[i])));
    } else if (Has(words, StringRef("/NONE"))) {
        Write(Dos::StandardOutput, StringRef("Capture tool 1.0\r\nnothing to report\r\n"));
        Write(Dos::StandardError, StringRef("12 lines, 0.1 sec\r\n"));
    } else if (Has(words, StringRef("/HUGE"))) {
        for (u16 n = 1; n <= HugeLines; ++n) {
            FixedString<40> line(StringRef("HUGE.PAS("));
            line.Append(Decimal(u32(n)));
            line.Append(StringRef("): line of a long listing\r\n"));
            Write(Dos::StandardOutput, line);
        }
    } else if (Has(words, StringRef("/FILL"))) {
        Fill();
    } else if (Has(words, StringRef("/TYPE"))) {
        Type(WordAfter(words, StringRef("/TYPE")));
    } else {
        Write(Dos::StandardOutput, StringRef("Capture tool 1.0\r\nFIRST.PAS(3,7): Error: on standard output\r\n"));
        Write(Dos::StandardError, StringRef("C:\\SRC\\SECOND.C:12:4: error: on standard error\r\n"));
        Write(Dos::StandardOutput, StringRef("2 errors"));
    }
    return 0;
}
