#include "shell/compiler_output/message_line.h"

#include "runtime/dos_path.h"

namespace {

constexpr u32 PositionMax = 65535;

// Reads a line of text left to right; every scan either succeeds and moves on
// or fails and leaves the position where it was.
class Cursor {
public:
    explicit Cursor(StringRef text) : text_(text) {}

    // Called for every character a format looks at: kept inline.
    [[gnu::always_inline]] bool AtEnd() const { return at_ >= text_.Length; }
    [[gnu::always_inline]] char Peek() const { return AtEnd() ? '\0' : text_.Data[at_]; }
    u16 At() const { return at_; }
    StringRef Span(u16 from) const { return StringRef(text_.Data + from, u16(at_ - from)); }

    bool Take(char c) {
        if (Peek() != c) return false;
        ++at_;
        return true;
    }
    bool Blanks() {
        u16 from = at_;
        while (Peek() == ' ' || Peek() == '\t') ++at_;
        return at_ != from;
    }
    bool Number(u16& value) {
        u16 from = at_;
        u32 n = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            n = n * 10 + u32(Peek() - '0');
            if (n > PositionMax) {
                at_ = from;
                return false;
            }
            ++at_;
        }
        if (at_ == from) return false;
        value = n == 0 ? 1 : u16(n);
        return true;
    }
    // An upper-case ASCII word in either case; what may follow it is the
    // caller's rule.
    bool Word(StringRef word) {
        for (u16 i = 0; i < word.Length; ++i)
            if (at_ + i >= text_.Length || AsciiUpper(text_.Data[at_ + i]) != word[i]) return false;
        at_ = u16(at_ + word.Length);
        return true;
    }
    // Characters up to, not including, the first that stop ends.
    template <typename Stop>
    StringRef Until(Stop stop) {
        u16 from = at_;
        while (!AtEnd() && !stop(Peek(), u16(at_ - from))) ++at_;
        return Span(from);
    }
    void Reset(u16 at) { at_ = at; }

    static bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    static char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c; }

private:
    StringRef text_;
    u16 at_ = 0;
};

// The characters a DOS name may not hold beside the control characters and
// the blank: one bit each, by character code.
constexpr u32 NotInNames[] = {
    0,
    (1u << ('"' - 32)) | (1u << ('*' - 32)) | (1u << ('?' - 32)) | (1u << ('<' - 32)) | (1u << ('>' - 32)) |
        (1u << (',' - 32)) | (1u << (';' - 32)) | (1u << ('=' - 32)) | (1u << ('+' - 32)) | (1u << ('(' - 32)) |
        (1u << (')' - 32)),
    (1u << ('[' - 64)) | (1u << (']' - 64)),
    1u << ('|' - 96),
};
constexpr u8 BitsAWord = 32;
constexpr u8 WordShift = 5;

bool IsNameChar(char c) {
    u8 b = u8(c);
    if (b <= ' ') return false;
    if (b >= sizeof NotInNames / sizeof NotInNames[0] * BitsAWord) return true;
    return (NotInNames[b >> WordShift] & (1u << (b & (BitsAWord - 1)))) == 0;
}

// A path whose last part has an extension; the colon only as a drive's.
bool IsFileName(StringRef name) {
    if (name.IsEmpty() || name.Length > DosPathMax) return false;
    bool dot = false;
    for (u16 i = 0; i < name.Length; ++i) {
        char c = name[i];
        if (!IsNameChar(c)) return false;
        if (c == ':' && !(i == 1 && Cursor::IsLetter(name[0]))) return false;
        if (c == '\\' || c == '/') dot = false;
        if (c == '.' && i + 1 < name.Length) dot = true;
    }
    return dot;
}

// "(line)" or "(line,col)".
bool ParenPosition(Cursor& in, MessagePlace& place) {
    u16 from = in.At();
    if (in.Take('(') && in.Number(place.Line)) {
        if (in.Take(',')) {
            in.Blanks();
            if (!in.Number(place.Column)) {
                in.Reset(from);
                return false;
            }
        }
        if (in.Take(')')) return true;
    }
    in.Reset(from);
    return false;
}

// file(line[,col]) followed by the end, a blank or a colon.
bool FileThenParen(Cursor& in, MessagePlace& place) {
    u16 from = in.At();
    StringRef file = in.Until([](char c, u16) { return c == '(' || c == ' ' || c == '\t'; });
    if (IsFileName(file) && ParenPosition(in, place) && (in.AtEnd() || in.Blanks() || in.Peek() == ':')) {
        place.File = file;
        return true;
    }
    in.Reset(from);
    return false;
}

// file:line: or file:line:col:
bool FileColonLine(Cursor& in, MessagePlace& place) {
    u16 from = in.At();
    StringRef file = in.Until([](char c, u16 at) { return c == ' ' || c == '\t' || (c == ':' && at != 1); });
    if (IsFileName(file) && in.Take(':') && in.Number(place.Line) && in.Take(':')) {
        u16 afterLine = in.At();
        if (!(in.Number(place.Column) && in.Take(':'))) {
            place.Column = 1;
            in.Reset(afterLine);
        }
        place.File = file;
        return true;
    }
    in.Reset(from);
    return false;
}

// A kind word ends at a blank or a star, never at a letter ("Errors" is none).
bool Kind(Cursor& in) {
    char first = Cursor::AsciiUpper(in.Peek());
    if (first != 'E' && first != 'W' && first != 'F') return false;
    return in.Word("ERROR") || in.Word("WARNING") || in.Word("FATAL");
}

// Whether the line's first word (up to a blank) holds a dot: a message that
// starts with its file has one there.
bool FirstWordHasDot(StringRef line) {
    u16 end = 0;
    while (end < line.Length && line.Data[end] != ' ' && line.Data[end] != '\t') ++end;
    return __builtin_memchr(line.Data, '.', end) != nullptr;
}

// A code such as E2451: letters, then digits.
bool Code(Cursor& in) {
    u16 from = in.At();
    StringRef letters = in.Until([](char c, u16) { return !Cursor::IsLetter(c); });
    StringRef digits = in.Until([](char c, u16) { return c < '0' || c > '9'; });
    if (!letters.IsEmpty() && !digits.IsEmpty() && in.Blanks()) return true;
    in.Reset(from);
    return false;
}

// Error [code] file line:
bool KindFirst(Cursor& in, MessagePlace& place) {
    u16 from = in.At();
    if (Kind(in) && in.Blanks()) {
        Code(in);
        StringRef file = in.Until([](char c, u16) { return c == ' ' || c == '\t'; });
        if (IsFileName(file) && in.Blanks() && in.Number(place.Line) && in.Take(':')) {
            place.File = file;
            return true;
        }
    }
    in.Reset(from);
    return false;
}

// **Error** file(line) or *Warning* file(line)
bool StarredKind(Cursor& in, MessagePlace& place) {
    u16 from = in.At();
    if (in.Take('*')) {
        in.Take('*');
        if (Kind(in) && in.Take('*')) {
            in.Take('*');
            in.Blanks();
            if (FileThenParen(in, place)) return true;
        }
    }
    in.Reset(from);
    return false;
}

}  // namespace

bool RecognizeMessage(StringRef line, MessagePlace& place) {
    // Every format has a parenthesis or a colon: most output lines end here.
    if (__builtin_memchr(line.Data, '(', line.Length) == nullptr &&
        __builtin_memchr(line.Data, ':', line.Length) == nullptr)
        return false;
    using Format = bool (*)(Cursor&, MessagePlace&);
    constexpr Format KindFormats[] = {StarredKind, KindFirst};
    constexpr Format FileFormats[] = {FileThenParen, FileColonLine};
    Cursor in(line);
    // Compilers echo the source line under a message indented; a message that
    // starts with its file starts in the first column.
    bool indented = in.Blanks();
    for (Format format : KindFormats) {
        MessagePlace found;
        if (format(in, found)) {
            place = found;
            return true;
        }
    }
    if (indented || !FirstWordHasDot(line)) return false;
    for (Format format : FileFormats) {
        MessagePlace found;
        if (format(in, found)) {
            place = found;
            return true;
        }
    }
    return false;
}
