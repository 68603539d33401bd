#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "executor/executor.h"
#include "executor/swap_store.h"
#include "runtime/heap.h"
#include "runtime/runtime.h"
#include "tests/host/executor_run_fixture.h"
#include "tests/host/host_machine.h"
#include "tests/host/host_swap_services.h"

namespace {

using Log = std::vector<std::string>;

// What the hooks and the stand-in core saw, in order.
Log events;

void RecordingHook(u8 phase, u16 value) {
    events.push_back("phase " + std::to_string(phase) + " " + std::to_string(value));
}

class RunWithSwapTest : public ExecutorRunFixture {
protected:
    void SetUp() override {
        ExecutorRunFixture::SetUp();
        events.clear();
        auto& m = HostSwap::Get();
        m.Environment["COMSPEC"] = "Z:\\COMMAND.COM";
        m.Core = [this](const ExecStrings& s, ExecutorState& state) {
            events.push_back("core");
            path_ = s.ProgramPath;
            tail_.assign(reinterpret_cast<const char*>(s.CommandTail + 1), s.CommandTail[0]);
            limitAtCore_ = Runtime::ProgramHeap.Limit();
            topAtCore_ = Runtime::ProgramHeap.Top();
            emsAtCore_ = state.EmsInUse;
            fileAtCore_ = state.FileInUse;
            return coreResult_;
        };
        Runtime::ProgramHeap.Allocate(1000);
    }

    i16 Run(const std::string& command, bool shell, SwapHook hook = RecordingHook) {
        return RunWithSwap(StringRef(command.data(), u16(command.size())), shell, hook, StringRef("DUV.SWP"));
    }

    static Log StoreLog() {
        Log out;
        for (const std::string& s : HostSwap::Get().Log)
            for (const char* kind : {"ems-", "xms-", "create", "delete"})
                if (s.rfind(kind, 0) == 0) out.push_back(s);
        return out;
    }

    i16 coreResult_ = 0;
    std::string path_, tail_;
    u8* limitAtCore_ = nullptr;
    u8* topAtCore_ = nullptr;
    bool emsAtCore_ = false, fileAtCore_ = false;
};

TEST_F(RunWithSwapTest, AToolRunHandsOverTheScreenAndWaitsForAKey) {
    EXPECT_EQ(Run("TC.EXE HELLO.C /M", false), 0);
    EXPECT_EQ(events, (Log{"phase 0 0", "core", "phase 2 0", "phase 3 0"}));
    EXPECT_EQ(path_, "TC.EXE");
    EXPECT_EQ(tail_, " HELLO.C /M");
}

TEST_F(RunWithSwapTest, TheCoreRunsWithTheHeapLimitAtTheTopAndTheStoreHeld) {
    u8* limit = Runtime::ProgramHeap.Limit();
    u8* top = Runtime::ProgramHeap.Top();
    Run("X.EXE", false);
    EXPECT_EQ(topAtCore_, top);
    EXPECT_EQ(limitAtCore_, top);
    EXPECT_EQ(Runtime::ProgramHeap.Limit(), limit);
    EXPECT_TRUE(fileAtCore_);
    EXPECT_FALSE(SwapState.FileInUse) << "released after the run";
}

TEST_F(RunWithSwapTest, TheStoreCoversTheRegionUpToTheHeapTop) {
    Run("X.EXE", false);
    FarAddress boundary = HostSwap::Get().Boundary;
    i32 expected =
        i32(HostSwap::Get().DataSegment * 16 + (Runtime::ProgramHeap.Top() - data_)) - i32(boundary.Linear());
    EXPECT_EQ(SwapState.SwapSize, expected);
}

TEST_F(RunWithSwapTest, TheFileIsGivenBackAfterARun) {
    Run("X.EXE", false);
    EXPECT_EQ(StoreLog(), (Log{"create C:\\DUV.SWP", "delete C:\\DUV.SWP 5"}));
}

TEST_F(RunWithSwapTest, OnlyTheFileThisRunMadeIsDeletedAndItsDirectoryIsFixedAtTheStart) {
    HostSwap::Get().Files.insert("C:\\WORK\\DUV.SWP");
    HostSwap::Get().Directories['C'] = "C:\\WORK";
    HostSwap::Get().Core = [](const ExecStrings&, ExecutorState&) {
        HostSwap::Get().Directories['C'] = "C:\\ELSEWHERE";  // the child changes directory
        return i16(0);
    };
    Run("X.EXE", false);
    EXPECT_EQ(StoreLog(), (Log{"create C:\\WORK\\DUV.SWP", "create C:\\WORK\\DUV1.SWP", "delete C:\\WORK\\DUV1.SWP 5"}));
    EXPECT_EQ(HostSwap::Get().Files, (std::set<std::string>{"C:\\WORK\\DUV.SWP"})) << "the other shell's file stays";
}

TEST_F(RunWithSwapTest, TheEmsPagesAreGivenBackAfterARun) {
    HostSwap::Get().EmsPresent = true;
    HostSwap::Get().EmsFreePages = 50;
    Run("X.EXE", false);
    EXPECT_TRUE(emsAtCore_);
    EXPECT_FALSE(SwapState.EmsInUse);
    ASSERT_EQ(StoreLog().size(), 2u);
    EXPECT_EQ(StoreLog()[1], "ems-free 7");
}

TEST_F(RunWithSwapTest, AnXmsBlockIsGivenBackAfterTheRun) {
    HostSwap::Get().XmsPresent = true;
    HostSwap::Get().XmsFreeKb = 1000;
    bool xmsAtCore = false;
    HostSwap::Get().Core = [&](const ExecStrings&, ExecutorState& state) {
        xmsAtCore = state.XmsInUse;
        return i16(0);
    };
    Run("X.EXE", false);
    EXPECT_TRUE(xmsAtCore);
    EXPECT_FALSE(SwapState.XmsInUse);
    ASSERT_EQ(StoreLog().size(), 2u);
    EXPECT_EQ(StoreLog()[1], "xms-free 3");
}

TEST_F(RunWithSwapTest, AnXmsBlockIsGivenBackAtAHalt) {
    InitSwapExec();
    HostSwap::Get().XmsPresent = true;
    HostSwap::Get().XmsFreeKb = 1000;
    SwapHook halting = [](u8 phase, u16) {
        if (phase == SwapPhase::BeforeChild) Runtime::Halt(1);
    };
    EXPECT_THROW(Run("X.EXE", false, halting), HostMachine::Halted);
    EXPECT_FALSE(SwapState.XmsInUse);
    ASSERT_EQ(StoreLog().size(), 2u);
    EXPECT_EQ(StoreLog()[1], "xms-free 3") << "the exit chain gives the block back";
}

// An empty command starts the interpreter whether or not a shell was asked for.
class EmptyCommandTest : public RunWithSwapTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EmptyCommandTest, TheInteractiveInterpreterGetsPhaseOneAndNoKeyWait) {
    bool shell = GetParam();
    EXPECT_EQ(Run("", shell), 0) << "shell " << shell;
    ASSERT_EQ(events.size(), 4u) << "shell " << shell;
    EXPECT_EQ(events[0], "phase 0 0");
    EXPECT_EQ(events[1].substr(0, 8), "phase 1 ") << "shell " << shell;
    EXPECT_EQ(events[2], "core");
    EXPECT_EQ(events[3], "phase 3 0");
    EXPECT_EQ(path_, "Z:\\COMMAND.COM");
    EXPECT_EQ(tail_, "");
}

INSTANTIATE_TEST_SUITE_P(RunWithSwapTest, EmptyCommandTest, ::testing::Bool());

TEST_F(RunWithSwapTest, PhaseOneTellsTheKbBetweenTheBoundaryAndTheHeapLimit) {
    auto& m = HostSwap::Get();
    // The heap limit lies 64 KB above the boundary.
    u32 limit = m.DataSegment * 16u + HeapOrigin + HeapBytes;
    u32 boundary = limit - 65536;
    m.Boundary = FarAddress{u16(boundary & 0xF), u16(boundary >> 4)};
    Run("", true);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[1], "phase 1 60");
}

TEST_F(RunWithSwapTest, AFailedInterpreterStartStillAsksForAKey) {
    coreResult_ = Dos::FileNotFound;
    EXPECT_EQ(Run("", true), Dos::FileNotFound);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[3], "phase 2 0");
    EXPECT_EQ(events[4], "phase 3 0");
}

TEST_F(RunWithSwapTest, ACommandThroughTheInterpreterGetsNoPhaseOne) {
    EXPECT_EQ(Run("DIR /W", true), 0);
    EXPECT_EQ(events, (Log{"phase 0 0", "core", "phase 2 0", "phase 3 0"}));
    EXPECT_EQ(path_, "Z:\\COMMAND.COM");
    EXPECT_EQ(tail_, "/C DIR /W");
}

TEST_F(RunWithSwapTest, ABatchFileToolRunsThroughTheInterpreterAndWaitsForAKey) {
    EXPECT_EQ(Run("C:\\CC.BAT HELLO.C", false), 0);
    EXPECT_EQ(events, (Log{"phase 0 0", "core", "phase 2 0", "phase 3 0"}));
    EXPECT_EQ(path_, "Z:\\COMMAND.COM");
    EXPECT_EQ(tail_, "/C C:\\CC.BAT HELLO.C");
}

TEST_F(RunWithSwapTest, MissingComspecLetsDosRefuseTheLoad) {
    HostSwap::Get().Environment.clear();
    coreResult_ = Dos::FileNotFound;
    EXPECT_EQ(Run("", true), Dos::FileNotFound);
    EXPECT_EQ(path_, "");
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[3], "phase 2 0");
}

class CoreResultTest : public RunWithSwapTest, public ::testing::WithParamInterface<i16> {};

TEST_P(CoreResultTest, ComesBackAsItIs) {
    i16 result = GetParam();
    coreResult_ = result;
    EXPECT_EQ(Run("X.EXE", false), result);
    EXPECT_EQ(events.back(), "phase 3 0") << "result " << result;
    EXPECT_FALSE(SwapState.FileInUse) << "result " << result;
}

INSTANTIATE_TEST_SUITE_P(RunWithSwapTest, CoreResultTest,
                         ::testing::Values(i16(0), SwapFailed, i16(Dos::FileNotFound), i16(Dos::NotEnoughMemory),
                                           i16(11)));

TEST_F(RunWithSwapTest, NoStoreMeansNothingRunAndNoHook) {
    HostSwap::Get().Drives['C'].Free = 100;
    EXPECT_EQ(Run("X.EXE", false), NoSwapStore);
    EXPECT_TRUE(events.empty());
    for (const std::string& s : HostSwap::Get().Log) EXPECT_NE(s, "core");
}

TEST_F(RunWithSwapTest, ARunFromInsideTheHookFindsTheStoreTaken) {
    static i16 inner;
    static Log innerEvents;
    inner = 0;
    innerEvents.clear();
    SwapHook outer = [](u8 phase, u16 value) {
        RecordingHook(phase, value);
        if (phase == SwapPhase::BeforeChild)
            inner = RunWithSwap(StringRef("Y.EXE"), false,
                                [](u8 p, u16) { innerEvents.push_back(std::to_string(p)); }, StringRef("DUV.SWP"));
    };
    EXPECT_EQ(Run("X.EXE", false, outer), 0);
    EXPECT_EQ(inner, NoSwapStore);
    EXPECT_TRUE(innerEvents.empty());
    EXPECT_EQ(events, (Log{"phase 0 0", "core", "phase 2 0", "phase 3 0"}));
}

TEST_F(RunWithSwapTest, NoHookRunsTheSame) {
    EXPECT_EQ(Run("X.EXE A", false, nullptr), 0);
    EXPECT_EQ(events, (Log{"core"}));
    EXPECT_EQ(tail_, " A");
    EXPECT_FALSE(SwapState.FileInUse);
}

TEST_F(RunWithSwapTest, AProgramThatEndsInsideTheHookGivesTheStoreBack) {
    static bool earlierRan;
    earlierRan = false;
    Runtime::ExitProc = [] { earlierRan = true; };
    InitSwapExec();
    HostSwap::Get().EmsPresent = true;
    HostSwap::Get().EmsFreePages = 50;
    SwapHook halting = [](u8 phase, u16) {
        if (phase == SwapPhase::BeforeChild) Runtime::Halt(1);
    };
    EXPECT_THROW(Run("X.EXE", false, halting), HostMachine::Halted);
    EXPECT_FALSE(SwapState.EmsInUse);
    EXPECT_EQ(StoreLog(), (Log{"ems-allocate " + std::to_string(EmsPageCount(SwapState.SwapSize)), "ems-free 7"}));
    EXPECT_TRUE(earlierRan) << "the exit chain goes on past the executor";
}

TEST_F(RunWithSwapTest, CommandsLongerThanDosTakesAreRefusedWhole) {
    struct Case {
        std::string Command;
        bool Shell;
        i16 Result;
    };
    const Case cases[] = {
        {std::string(123, 'c'), true, 0},
        {std::string(124, 'c'), true, CommandLineTooLong},
        {std::string(300, 'c'), true, CommandLineTooLong},
        {"X.EXE " + std::string(125, 'a'), false, 0},
        {"X.EXE " + std::string(126, 'a'), false, CommandLineTooLong},
        {"X.BAT " + std::string(117, 'a'), false, 0},
        {"X.BAT " + std::string(118, 'a'), false, CommandLineTooLong},
        {std::string(63, 'p'), false, 0},
        {std::string(64, 'p') + " A", false, ProgramPathTooLong},
        {std::string(200, 'p'), false, ProgramPathTooLong},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(Run(c.Command, c.Shell), c.Result) << c.Command.size() << " characters, shell " << c.Shell;
        if (c.Result == 0) {
            EXPECT_EQ(events, (Log{"phase 0 0", "core", "phase 2 0", "phase 3 0"})) << c.Command.size();
        } else {
            EXPECT_TRUE(events.empty()) << "nothing run or notified: " << c.Command.size();
            EXPECT_EQ(StoreLog(), Log{}) << "no store taken: " << c.Command.size();
        }
    }
}

TEST_F(RunWithSwapTest, TheHookSeesTheResultOfTheRunFromPhaseTwoOn) {
    static std::vector<i16> seen;
    seen.clear();
    SwapHook hook = [](u8 phase, u16) {
        if (phase >= SwapPhase::AfterChild) seen.push_back(CurrentRunResult());
    };
    coreResult_ = Dos::FileNotFound;
    Run("X.EXE", false, hook);
    coreResult_ = 0;
    Run("X.EXE", false, hook);
    EXPECT_EQ(seen, (std::vector<i16>{Dos::FileNotFound, Dos::FileNotFound, 0, 0}));
}

TEST_F(RunWithSwapTest, TheChildProgramIsNamedAsRunWithSwapLoadsIt) {
    struct Case {
        std::string Command;
        bool Shell;
        std::string Name;
        bool Interpreter;
    };
    const Case cases[] = {
        {"C:\\TC.EXE HELLO.C", false, "C:\\TC.EXE", false},
        {"CC.BAT X", false, "Z:\\COMSPEC.COM", true},
        {"", false, "Z:\\COMSPEC.COM", true},
        {"DIR", true, "Z:\\COMSPEC.COM", true},
    };
    HostSwap::Get().Environment["COMSPEC"] = "Z:\\COMSPEC.COM";
    for (const Case& c : cases) {
        ChildProgramName program = ChildProgram(StringRef(c.Command.data(), u16(c.Command.size())), c.Shell);
        EXPECT_EQ(std::string(program.Name.Text, program.Name.Length), c.Name) << c.Command;
        EXPECT_EQ(program.Interpreter, c.Interpreter) << c.Command;
    }
    HostSwap::Get().Environment.clear();
    EXPECT_EQ(ChildProgram(StringRef(""), true).Name.Length, 0);
}

}  // namespace
