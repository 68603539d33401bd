/*
 * Rewrites tool command lines by scanning them left to right and copying into a fixed-size string.
 * Two passes exist: one drops $CAP words, the other replaces the words of a table. WithPosition
 * and UserToolCommand build their tables on the stack from decimal texts and hand them to
 * WithMacros. Nothing is kept between calls.
 */
#include "shell/run/tool_macros.h"

#include "runtime/case_map.h"
#include "runtime/decimal.h"

namespace {

constexpr StringRef CaptureWord = "$CAP";
constexpr StringRef LineWord = "$LINE";
constexpr StringRef ColumnWord = "$COL";
constexpr char Blank = ' ';

// Only the text is folded to upper case, so a word given in lower case would never match. The
// length test comes first and keeps the loop inside the text.
bool MatchesAt(StringRef text, u16 at, StringRef word) {
    if (at + word.Length > text.Length) return false;
    for (u16 i = 0; i < word.Length; ++i)
        if (UpperChar(text[u16(at + i)]) != word[i]) return false;
    return true;
}

bool IsLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// A macro at `at`, alone: that no letter or digit follows, so $COLUMN is not $COL.
bool MacroAt(StringRef text, u16 at, const MacroValue& macro) {
    // With "$COLUMN", after is 4 and text[4] is "U", so a $COL row that is Alone does not match;
    // with "$COL," it does.
    u16 after = u16(at + macro.Word.Length);
    return MatchesAt(text, at, macro.Word) &&
           (!macro.Alone || after == text.Length || !IsLetterOrDigit(text[after]));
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

namespace {

// Blanks are looked for in params, not in out, so words in a row are all found: "a $CAP $CAP b"
// gives "a b". A word at the end has no blank after it, so the one already copied goes instead:
// "/x $CAP" gives "/x".
template <typename Text>
Text CaptureTakenOut(StringRef params) {
    Text out;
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

}  // namespace

ConfigField WithoutCaptureMacro(StringRef params) { return CaptureTakenOut<ConfigField>(params); }

String255 WithMacros(StringRef text, const MacroValue* table, u16 count) {
    String255 out;
    u16 i = 0;
    while (i < text.Length) {
        const MacroValue* found = nullptr;
        // The search stops at the first row that matches, so the order of the table decides
        // between words that begin alike.
        for (u16 m = 0; m < count && found == nullptr; ++m)
            if (MacroAt(text, i, table[m])) found = &table[m];
        if (found != nullptr) {
            out.Append(found->Value);
            // The step is over the word in the source, so a "$" inside a value such as a file name
            // is never taken for a macro.
            i = u16(i + found->Word.Length);
        } else {
            out.Append(text[i++]);
        }
    }
    return out;
}

ConfigField WithPosition(StringRef params, u16 line, u16 column) {
    // The table's rows only refer to these texts, so both must live until WithMacros returns.
    DecimalText lineText = Decimal(u32(line));
    DecimalText columnText = Decimal(u32(column));
    const MacroValue position[] = {{LineWord, lineText, true}, {ColumnWord, columnText, true}};
    return ConfigField(WithMacros(params, position, sizeof position / sizeof position[0]));
}

String255 UserToolCommand(StringRef command, const ToolWords& words) {
    DecimalText lineText = Decimal(u32(words.Line));
    DecimalText columnText = Decimal(u32(words.Column));
    const MacroValue table[] = {
        {StringRef("$$"), StringRef("$"), false},  {StringRef("$FILE"), words.File, true},
        {StringRef("$BASE"), words.Base, true},    {StringRef("$EXT"), words.Ext, true},
        {StringRef("$DIR"), words.Dir, true},      {LineWord, lineText, true},
        {ColumnWord, columnText, true},
    };
    // $CAP goes before the replacing, so a literal one can be written: in "$$CAP" the word has no
    // blank before it and stays, and then "$$" becomes "$", which leaves "$CAP".
    String255 withoutCapture = CaptureTakenOut<String255>(command);
    return WithMacros(withoutCapture, table, sizeof table / sizeof table[0]);
}
