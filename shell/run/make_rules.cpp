#include "shell/run/make_rules.h"

#include "runtime/case_map.h"
#include "shell/compiler_output/message_line.h"

namespace {

// A tool is known by the record field of its Params, which no other tool has.
constexpr u8 ToolIndex(ConfigField ConfigRecord::*params) {
    u8 i = 0;
    while (i < ToolCount && Tools[i].Params != params) ++i;
    return i;
}

constexpr u8 CompileStep = ToolIndex(&ConfigRecord::CompilerParams);
constexpr u8 LinkStep = ToolIndex(&ConfigRecord::LinkerParams);
constexpr u8 RunStep = ToolIndex(&ConfigRecord::RunParams);
static_assert(CompileStep < ToolCount && LinkStep < ToolCount && RunStep < ToolCount);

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

}  // namespace

MakePlan PlanMake(ToolSet available, MakeGoal goal) {
    MakePlan plan;
    constexpr u8 BuildSteps[] = {CompileStep, LinkStep};
    for (u8 step : BuildSteps)
        if (available & ToolBit(step)) plan.Tool[plan.Count++] = step;
    if (goal == MakeGoal::BuildAndRun) plan.Tool[plan.Count++] = RunStep;
    return plan;
}

bool IsErrorMessage(StringRef line) {
    MessagePlace place;
    bool placed = RecognizeMessage(line, place);
    u16 fileStart = placed ? u16(place.File.Data - line.Data) : 0;
    u16 fileEnd = placed ? u16(fileStart + place.File.Length) : 0;
    u16 i = 0;
    while (i < line.Length) {
        while (i < line.Length && !IsLetter(line[i])) ++i;
        u16 start = i;
        while (i < line.Length && IsLetter(line[i])) ++i;
        if (start < fileEnd && i > fileStart) continue;
        StringRef word(line.Data + start, u16(i - start));
        for (const SeverityWord& severity : SeverityWords)
            if (SameWord(word, severity.Word)) return severity.Error;
    }
    return true;
}

bool ListsAnError(const MessageList& list) {
    for (u16 i = 0; i < list.Count(); ++i)
        if (list.IsMessage(i) && IsErrorMessage(list.Line(i))) return true;
    return false;
}
