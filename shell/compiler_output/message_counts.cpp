/*
 * Judges which captured output lines are errors and which are warnings, and words the totals for
 * display. CountMessages asks the list which lines are messages and lets IsErrorMessage sort them;
 * CountsInWords turns the two totals into text. StepMessage walks the same list from one message
 * to the next. Nothing is kept between calls.
 */
#include "shell/compiler_output/message_counts.h"

#include "runtime/case_map.h"
#include "runtime/decimal.h"
#include "shell/compiler_output/message_line.h"

namespace {

struct SeverityWord {
    StringRef Word;  // upper case
    bool Error;
};
constexpr SeverityWord SeverityWords[] = {
    {"ERROR", true}, {"FATAL", true}, {"WARNING", false}, {"NOTE", false}, {"HINT", false},
};

constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool SameWord(StringRef word, StringRef upper) {
    if (word.Length != upper.Length) return false;
    for (u16 i = 0; i < word.Length; ++i)
        if (UpperChar(word[i]) != upper[i]) return false;
    return true;
}

void AppendCount(CountsText& text, u16 count, StringRef one, StringRef many) {
    if (count == 0) return;
    if (!text.IsEmpty()) text.Append(StringRef(", "));
    text.Append(Decimal(u32(count)));
    text.Append(' ');
    text.Append(count == 1 ? one : many);
}

}  // namespace

bool IsErrorMessage(StringRef line) {
    MessagePlace place;
    bool placed = RecognizeMessage(line, place);
    // File points into line itself, so the pointer difference is the name's offset.
    u16 fileStart = placed ? u16(place.File.Data - line.Data) : 0;
    u16 fileEnd = placed ? u16(fileStart + place.File.Length) : 0;
    u16 i = 0;
    while (i < line.Length) {
        while (i < line.Length && !IsLetter(line[i])) ++i;
        u16 start = i;
        while (i < line.Length && IsLetter(line[i])) ++i;
        // In "error.c(3): warning: x" the name covers 0 to 7, so "error" at 0 to 5 is passed over
        // and "warning" decides. Without a recognised place both bounds are 0 and no word is
        // skipped.
        if (start < fileEnd && i > fileStart) continue;
        StringRef word(line.Data + start, u16(i - start));
        for (const SeverityWord& severity : SeverityWords)
            if (SameWord(word, severity.Word)) return severity.Error;
    }
    return true;
}


MessageCounts CountMessages(const MessageList& list) {
    MessageCounts counts;
    for (u16 i = 0; i < list.Count(); ++i) {
        if (!list.IsMessage(i)) continue;
        if (IsErrorMessage(list.Line(i)))
            ++counts.Errors;
        else
            ++counts.Warnings;
    }
    return counts;
}

CountsText CountsInWords(MessageCounts counts) {
    CountsText text;
    AppendCount(text, counts.Errors, StringRef("error"), StringRef("errors"));
    AppendCount(text, counts.Warnings, StringRef("warning"), StringRef("warnings"));
    if (text.IsEmpty()) text = StringRef("no messages");
    return text;
}

i32 StepMessage(const MessageList& list, i32 from, i32 step) {
    for (i32 i = from + step; i >= 0 && i < list.Count(); i += step)
        if (list.IsMessage(u16(i))) return i;
    return -1;
}
