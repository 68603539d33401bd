#include "shell/run/tool_macros.h"

#include "runtime/case_map.h"
#include "runtime/decimal.h"

namespace {

constexpr StringRef CaptureWord = "$CAP";
constexpr StringRef LineWord = "$LINE";
constexpr StringRef ColumnWord = "$COL";
constexpr char Blank = ' ';

bool MatchesAt(StringRef text, u16 at, StringRef word) {
    if (at + word.Length > text.Length) return false;
    for (u16 i = 0; i < word.Length; ++i)
        if (UpperChar(text[u16(at + i)]) != word[i]) return false;
    return true;
}

bool IsLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A position macro at `at` that no letter or digit follows: $COLUMN is not $COL.
bool MacroAt(StringRef text, u16 at, StringRef word) {
    u16 after = u16(at + word.Length);
    return MatchesAt(text, at, word) && (after == text.Length || !IsLetterOrDigit(text[after]));
}

// A $CAP at `at` that blanks or the ends of the text stand around.
bool CaptureWordAt(StringRef text, u16 at) {
    if (!MatchesAt(text, at, CaptureWord)) return false;
    u16 after = u16(at + CaptureWord.Length);
    return (at == 0 || text[u16(at - 1)] == Blank) && (after == text.Length || text[after] == Blank);
}

}  // namespace

bool HasCaptureMacro(StringRef params) {
    for (u16 i = 0; i < params.Length; ++i)
        if (CaptureWordAt(params, i)) return true;
    return false;
}

ConfigField WithoutCaptureMacro(StringRef params) {
    ConfigField out;
    u16 i = 0;
    while (i < params.Length) {
        if (!CaptureWordAt(params, i)) {
            out.Append(params[i++]);
            continue;
        }
        i = u16(i + CaptureWord.Length);
        if (i < params.Length)
            ++i;  // the blank after it
        else if (out.Last() == Blank)
            out.Truncate(u16(out.Length - 1));  // at the end: the blank before it
    }
    return out;
}

ConfigField WithPosition(StringRef params, u16 line, u16 column) {
    ConfigField out;
    u16 i = 0;
    while (i < params.Length) {
        if (MacroAt(params, i, LineWord)) {
            out.Append(Decimal(u32(line)));
            i = u16(i + LineWord.Length);
        } else if (MacroAt(params, i, ColumnWord)) {
            out.Append(Decimal(u32(column)));
            i = u16(i + ColumnWord.Length);
        } else {
            out.Append(params[i++]);
        }
    }
    return out;
}
