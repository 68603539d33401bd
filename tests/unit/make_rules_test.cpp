#include "shell/run/make_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/heap.h"

namespace {

std::vector<std::string> Steps(ToolSet available, MakeGoal goal) {
    MakePlan plan = PlanMake(available, goal);
    std::vector<std::string> names;
    for (u8 i = 0; i < plan.Count; ++i) names.push_back(Tools[plan.Tool[i]].ItemText);
    return names;
}

TEST(PlanMake, CompilesThenLinksSkippingWhatIsNotConfiguredAndRunsLast) {
    using V = std::vector<std::string>;
    constexpr ToolSet Compile = ToolBit(1), Link = ToolBit(2), Run = ToolBit(3);
    constexpr MakeGoal Build = MakeGoal::Build, AndRun = MakeGoal::BuildAndRun;
    EXPECT_EQ(Steps(AllTools, Build), (V{"Compile", "Link"}));
    EXPECT_EQ(Steps(AllTools, AndRun), (V{"Compile", "Link", "Run"}));
    EXPECT_EQ(Steps(Link | Run, Build), (V{"Link"}));
    EXPECT_EQ(Steps(Compile | Run, AndRun), (V{"Compile", "Run"}));
    EXPECT_EQ(Steps(Run, Build), V{});
    EXPECT_EQ(Steps(Run, AndRun), (V{"Run"}));
}

TEST(IsErrorMessage, TheFirstSeverityWordOutsideTheFileNameDecides) {
    struct Case {
        std::string Line;
        bool Error;
    };
    const Case cases[] = {
        {"BUGGY.C(4,5): Error: unknown identifier 'prinf'", true},
        {"BUGGY.C:5:13: error: expected ';' before '}'", true},
        {"Warning BUGGY.C 1: the header is not used", false},
        {"Warning W8004 HELLO.C 12: 'x' is assigned a value that is never used", false},
        {"HELLO.C:3:1: warning: the error variable is unused", false},
        {"HELLO.C:3:1: note: declared here", false},
        {"**Error** START.ASM(14) Illegal instruction", true},
        {"*Warning* START.ASM(14) Operand size", false},
        {"HELLO.PAS(12): Unknown identifier", true},
        {"ERROR.C(3): warning: shadowed", false},
        {"WARN.C(3) Fatal: out of memory", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsErrorMessage(StringRef(c.Line.data(), u16(c.Line.size()))), c.Error) << c.Line;
}

TEST(ListsAnError, OnlyMessageLinesCount) {
    alignas(4) static u8 heap[16 * 1024];
    Runtime::ProgramHeap.Init(heap, heap + sizeof heap);
    MessageList list;
    std::string warnings = "Compiling HELLO.C\r\nerror count: 0\r\nHELLO.C:3:1: warning: unused\r\n";
    ASSERT_TRUE(list.Begin(StringRef("Compile")));
    list.Take(StringRef(warnings.data(), u16(warnings.size())));
    list.Finish(CaptureEnd::Whole);
    EXPECT_FALSE(ListsAnError(list));
    std::string error = warnings + "HELLO.C:4:1: error: expected ';'\r\n";
    ASSERT_TRUE(list.Begin(StringRef("Compile")));
    list.Take(StringRef(error.data(), u16(error.size())));
    list.Finish(CaptureEnd::Whole);
    EXPECT_TRUE(ListsAnError(list));
    list.Release();
}

}  // namespace
