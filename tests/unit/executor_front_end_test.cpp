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
#include "tests/unit/test_support.h"

namespace {

using Log = std::vector<std::string>;

// What the hooks and the stand-in core saw, in order.
Log events;

// "phase 0" before the child, "phase 1" after it, "phase 2" at the restore.
void RecordingHook(SwapPhase phase) { events.push_back("phase " + std::to_string(int(phase))); }

class RunWithSwapTest : public ExecutorRunFixture {
protected:
    void SetUp() override {
        ExecutorRunFixture::SetUp();
        events.clear();
        auto& m = HostSwap::Get();
        m.Environment["COMSPEC"] = "Z:\\COMMAND.COM";
        // Takes copies during the call, the one moment when the region counts as swapped out. The
        // tail is a counted text, so its length is passed on, while the program path ends in a
        // NUL. Tests that need other facts put their own core in place of this one, and then the
        // members below stay at their initial values.
        m.Core = [this](const ExecStrings& s, ExecutorState& state) {
            events.push_back("core");
            path_ = s.ProgramPath;
            tail_.assign(s.Tail.Text, s.Tail.Length);
            limitAtCore_ = Runtime::ProgramHeap.Limit();
            topAtCore_ = Runtime::ProgramHeap.Top();
            emsAtCore_ = state.Store == SwapStore::Ems;
            fileAtCore_ = state.Store == SwapStore::File;
            return coreResult_;
        };
        // Puts something on the heap, so that its top lies above its start and the swapped region
        // takes in heap data as well.
        Runtime::ProgramHeap.Allocate(1000);
    }

    // Gives no capture request, so the child writes to the screen and the wait for a key, phase 1,
    // can occur. A null hook is allowed.
    RunResult Run(const std::string& command, RunVia via, SwapHook hook = RecordingHook) {
        return RunWithSwap(StringRef(command.data(), u16(command.size())), via, hook, StringRef("DUV.SWP"));
    }

    static Log StoreLog() {
        // The kinds are prefixes and none of them begins another, so an entry is taken once at the
        // most. Steps of a capture start with "capture-" and do not match "create" or "delete".
        Log out;
        for (const std::string& s : HostSwap::Get().Log)
            for (const char* kind : {"ems-", "xms-", "create", "delete"})
                if (s.rfind(kind, 0) == 0) out.push_back(s);
        return out;
    }

    // coreResult_ goes into the run and is what the core returns; the others come out of it. Null
    // and false are what they hold if the core was not reached.
    i16 coreResult_ = 0;
    std::string path_, tail_;
    u8* limitAtCore_ = nullptr;
    u8* topAtCore_ = nullptr;
    bool emsAtCore_ = false, fileAtCore_ = false;
};

TEST_F(RunWithSwapTest, AToolRunHandsOverTheScreenAndWaitsForAKey) {
    EXPECT_EQ(Run("TC.EXE HELLO.C /M", RunVia::Program), Ran);
    EXPECT_EQ(events, (Log{"phase 0", "core", "phase 1", "phase 2"}));
    EXPECT_EQ(path_, "TC.EXE");
    // The blank that ends the program's name belongs to the tail, so the tail starts with it.
    EXPECT_EQ(tail_, " HELLO.C /M");
}

TEST_F(RunWithSwapTest, TheCoreRunsWithTheHeapLimitAtTheTopAndTheStoreHeld) {
    u8* limit = Runtime::ProgramHeap.Limit();
    u8* top = Runtime::ProgramHeap.Top();
    Run("X.EXE", RunVia::Program);
    EXPECT_EQ(topAtCore_, top);
    // While the child runs the heap ends at its top, just where the swapped region ends; the old
    // limit is back after the run.
    EXPECT_EQ(limitAtCore_, top);
    EXPECT_EQ(Runtime::ProgramHeap.Limit(), limit);
    // Neither EMS nor XMS is present in this test, which leaves the file.
    EXPECT_TRUE(fileAtCore_);
    EXPECT_EQ(SwapState.Store, SwapStore::None) << "released after the run";
}

TEST_F(RunWithSwapTest, TheStoreCoversTheRegionUpToTheHeapTop) {
    Run("X.EXE", RunVia::Program);
    FarAddress boundary = HostSwap::Get().Boundary;
    // The top is a host pointer and has no segment. Its offset within data_ is therefore added to
    // the data segment times 16, and the region's start is taken off that. SwapSize keeps its
    // value after the run, so it can be read here.
    i32 expected =
        i32(HostSwap::Get().DataSegment * 16 + (Runtime::ProgramHeap.Top() - data_)) - i32(boundary.Linear());
    EXPECT_EQ(SwapState.SwapSize, expected);
}

// The region starts at 1000:0640 (paragraph 1064h), the data segment at 1400h.
constexpr u16 CodeParagraphs = 0x1400 - 0x1064;

TEST_F(RunWithSwapTest, TheFileStaysForTheNextRunWhichWritesNoCodeAndGoesAtTheEnd) {
    std::vector<u16> kept;
    // FileKept is noted at the time of the core: the number of paragraphs the file still holds
    // from an earlier run, 0 when all has to be written.
    HostSwap::Get().Core = [&kept](const ExecStrings&, ExecutorState& state) {
        kept.push_back(state.FileKept);
        return i16(0);
    };
    EXPECT_EQ(Run("X.EXE", RunVia::Program), Ran);
    EXPECT_EQ(Run("X.EXE", RunVia::Program), Ran);
    // The code runs from paragraph 1064h to 1400h, which is 39Ch or 924 paragraphs. The second run
    // finds them in the file and has only the rest to write.
    EXPECT_EQ(kept, (std::vector<u16>{0, CodeParagraphs})) << "the first run writes the code, the second does not";
    EXPECT_EQ(StoreLog(), (Log{"create C:\\DUV.SWP"})) << "one file for both runs";
    // No store is held between runs although the file still exists; the file goes only with
    // ReleaseSwapStore, so whoever ends the program has to come by there.
    EXPECT_EQ(SwapState.Store, SwapStore::None);
    ReleaseSwapStore();
    EXPECT_EQ(StoreLog(), (Log{"create C:\\DUV.SWP", "delete C:\\DUV.SWP 5"}));
    EXPECT_TRUE(HostSwap::Get().Files.empty());
}

// A failed swap-out leaves a file whose contents cannot be relied on for the next run. It is
// deleted at once, without ReleaseSwapStore, and FileKept is 0 again in the run that follows.
TEST_F(RunWithSwapTest, AFileTheRegionDidNotGetOutToWholeIsDeletedAndTheNextRunWritesAll) {
    std::vector<u16> kept;
    i16 result = CoreResult::SwapFailed;
    // Holds result by reference, so the same core fails in the first run and succeeds in the
    // second.
    HostSwap::Get().Core = [&](const ExecStrings&, ExecutorState& state) {
        kept.push_back(state.FileKept);
        return result;
    };
    EXPECT_EQ(Run("X.EXE", RunVia::Program).Outcome, RunOutcome::SwapOutFailed);
    EXPECT_EQ(StoreLog(), (Log{"create C:\\DUV.SWP", "delete C:\\DUV.SWP 5"}));
    result = 0;
    EXPECT_EQ(Run("X.EXE", RunVia::Program), Ran);
    EXPECT_EQ(kept, (std::vector<u16>{0, 0}));
}

TEST_F(RunWithSwapTest, AHeldFileIsTheStoreWhileItsDriveHasRoomForTheRegionsGrowth) {
    EXPECT_EQ(Run("X.EXE", RunVia::Program), Ran);
    i32 held = SwapState.FileBytes;
    ASSERT_GT(held, 0);
    u8* top = Runtime::ProgramHeap.Top();
    Runtime::ProgramHeap.Allocate(2000);
    i32 growth = i32(Runtime::ProgramHeap.Top() - top);
    // The bytes already in the file need no new space, so the drive is asked for the growth alone,
    // and it must have more than that: exactly the growth is refused, one byte more runs.
    for (auto [free, ran] : {std::pair{growth, false}, std::pair{growth + 1, true}}) {
        HostSwap::Get().Drives['C'].Free = free;
        EXPECT_EQ(Run("X.EXE", RunVia::Program) == Ran, ran) << "free " << free;
    }
    // The refused run neither deletes the held file nor makes another, so the run after it can
    // still use it.
    EXPECT_EQ(StoreLog(), (Log{"create C:\\DUV.SWP"}));
}

TEST_F(RunWithSwapTest, OnlyTheFileThisRunMadeIsDeletedAndItsDirectoryIsFixedAtTheStart) {
    // The name is already taken on the disk, so this run has to go on to DUV1.SWP. The full path
    // is settled when the file is made; a delete by bare name would look in C:\ELSEWHERE after the
    // child's change of directory.
    HostSwap::Get().Files.insert("C:\\WORK\\DUV.SWP");
    HostSwap::Get().Directories['C'] = "C:\\WORK";
    HostSwap::Get().Core = [](const ExecStrings&, ExecutorState&) {
        HostSwap::Get().Directories['C'] = "C:\\ELSEWHERE";  // the child changes directory
        return i16(0);
    };
    Run("X.EXE", RunVia::Program);
    ReleaseSwapStore();
    EXPECT_EQ(StoreLog(), (Log{"create C:\\WORK\\DUV.SWP", "create C:\\WORK\\DUV1.SWP", "delete C:\\WORK\\DUV1.SWP 5"}));
    EXPECT_EQ(HostSwap::Get().Files, (std::set<std::string>{"C:\\WORK\\DUV.SWP"})) << "the other shell's file stays";
}

TEST_F(RunWithSwapTest, TheEmsPagesAreGivenBackAfterARun) {
    HostSwap::Get().EmsPresent = true;
    // At 16 KB a page this is 800 KB, enough for the region. Unlike the file, the pages are not
    // held for the next run: the log has one allocation and one release.
    HostSwap::Get().EmsFreePages = 50;
    Run("X.EXE", RunVia::Program);
    EXPECT_TRUE(emsAtCore_);
    EXPECT_EQ(SwapState.Store, SwapStore::None);
    ASSERT_EQ(StoreLog().size(), 2u);
    EXPECT_EQ(StoreLog()[1], "ems-free 7");
}

TEST_F(RunWithSwapTest, AnXmsBlockIsGivenBackAfterTheRun) {
    HostSwap::Get().XmsPresent = true;
    HostSwap::Get().XmsFreeKb = 1000;
    bool xmsAtCore = false;
    // The core from SetUp notes only EMS and file, so this one looks for XMS. With no EMS present,
    // XMS comes before the file.
    HostSwap::Get().Core = [&](const ExecStrings&, ExecutorState& state) {
        xmsAtCore = state.Store == SwapStore::Xms;
        return i16(0);
    };
    Run("X.EXE", RunVia::Program);
    EXPECT_TRUE(xmsAtCore);
    EXPECT_EQ(SwapState.Store, SwapStore::None);
    ASSERT_EQ(StoreLog().size(), 2u);
    EXPECT_EQ(StoreLog()[1], "xms-free 3");
}

// DOS does not free an XMS block when the program that owns it ends, so a halt in the hook would
// lose the memory until the next start of the machine. InitSwapExec has to be called first, since
// it ties the release to the exit chain.
TEST_F(RunWithSwapTest, AnXmsBlockIsGivenBackAtAHalt) {
    InitSwapExec();
    HostSwap::Get().XmsPresent = true;
    HostSwap::Get().XmsFreeKb = 1000;
    SwapHook halting = [](SwapPhase phase) {
        if (phase == SwapPhase::BeforeChild) Runtime::Halt(1);
    };
    EXPECT_THROW(Run("X.EXE", RunVia::Program, halting), HostMachine::Halted);
    EXPECT_EQ(SwapState.Store, SwapStore::None);
    ASSERT_EQ(StoreLog().size(), 2u);
    EXPECT_EQ(StoreLog()[1], "xms-free 3") << "the exit chain gives the block back";
}

// An empty command starts the interpreter whether or not a shell was asked for.
class EmptyCommandTest : public RunWithSwapTest, public ::testing::WithParamInterface<RunVia> {};

// The empty tail has no /C, so the interpreter stays until the user leaves it, and phase 1 drops
// out. Both values of RunVia must come to the same.
TEST_P(EmptyCommandTest, TheInteractiveInterpreterGetsNoKeyWait) {
    RunVia via = GetParam();
    EXPECT_EQ(Run("", via), Ran) << "via " << int(via);
    EXPECT_EQ(events, (Log{"phase 0", "core", "phase 2"})) << "via " << int(via);
    EXPECT_EQ(path_, "Z:\\COMMAND.COM");
    EXPECT_EQ(tail_, "");
}

// GoogleTest takes only letters, digits and underscores in these names and wants each of them
// once, so the values are spelt out as words.
INSTANTIATE_TEST_SUITE_P(RunWithSwapTest, EmptyCommandTest, ::testing::Values(RunVia::Program, RunVia::Interpreter),
                         [](const ::testing::TestParamInfo<RunVia>& info) {
                             return std::string(info.param == RunVia::Interpreter ? "ShellAsked" : "NoShellAsked");
                         });

TEST_F(RunWithSwapTest, AFailedInterpreterStartStillAsksForAKey) {
    coreResult_ = i16(Dos::Error::FileNotFound);
    EXPECT_EQ(Run("", RunVia::Interpreter), LoadRefused(Dos::Error::FileNotFound));
    // Phase 1 is back although the command is empty: leaving it out depends on the interpreter
    // having run, not on the command alone.
    EXPECT_EQ(events, (Log{"phase 0", "core", "phase 1", "phase 2"}));
}

TEST_F(RunWithSwapTest, ACommandThroughTheInterpreterWaitsForAKey) {
    EXPECT_EQ(Run("DIR /W", RunVia::Interpreter), Ran);
    EXPECT_EQ(events, (Log{"phase 0", "core", "phase 1", "phase 2"}));
    EXPECT_EQ(path_, "Z:\\COMMAND.COM");
    // The whole command follows "/C ", so this tail begins with the switch and not with a blank as
    // a program's own tail does.
    EXPECT_EQ(tail_, "/C DIR /W");
}

// DOS can load programs but not batch files, so RunVia::Program is overridden by the extension,
// and the batch file's name moves into the tail together with its arguments.
TEST_F(RunWithSwapTest, ABatchFileToolRunsThroughTheInterpreterAndWaitsForAKey) {
    EXPECT_EQ(Run("C:\\CC.BAT HELLO.C", RunVia::Program), Ran);
    EXPECT_EQ(events, (Log{"phase 0", "core", "phase 1", "phase 2"}));
    EXPECT_EQ(path_, "Z:\\COMMAND.COM");
    EXPECT_EQ(tail_, "/C C:\\CC.BAT HELLO.C");
}

// RunWithSwap does not check for the missing interpreter itself. The core is called with an empty
// path, and its error becomes the result, with the phases of any other refused load.
TEST_F(RunWithSwapTest, MissingComspecLetsDosRefuseTheLoad) {
    HostSwap::Get().Environment.clear();
    coreResult_ = i16(Dos::Error::FileNotFound);
    EXPECT_EQ(Run("", RunVia::Interpreter), LoadRefused(Dos::Error::FileNotFound));
    EXPECT_EQ(path_, "");
    EXPECT_EQ(events, (Log{"phase 0", "core", "phase 1", "phase 2"}));
}

// Pairs the raw value the core returns with the result RunWithSwap has to make of it.
struct CoreResultCase {
    i16 Core;
    RunResult Result;
};
class CoreResultTest : public RunWithSwapTest, public ::testing::WithParamInterface<CoreResultCase> {};

// A DOS error 1 from the load is a refused load like any other, not a failed swap-out.
TEST_P(CoreResultTest, TellsARefusedLoadFromAFailedSwapOut) {
    const CoreResultCase& c = GetParam();
    coreResult_ = c.Core;
    EXPECT_EQ(Run("X.EXE", RunVia::Program), c.Result) << "core " << c.Core;
    // The restore phase and the release of the store come in each of these cases, whether or not a
    // child ran.
    EXPECT_EQ(events.back(), "phase 2") << "core " << c.Core;
    EXPECT_EQ(SwapState.Store, SwapStore::None) << "core " << c.Core;
}

// Two values have a meaning of their own, 0 for a run and SwapFailed for a region that did not get
// out; the DOS error numbers are passed on unchanged inside LoadRefused.
INSTANTIATE_TEST_SUITE_P(RunWithSwapTest, CoreResultTest,
                         ::testing::Values(CoreResultCase{0, Ran},
                                           CoreResultCase{CoreResult::SwapFailed, NotRun(RunOutcome::SwapOutFailed)},
                                           CoreResultCase{i16(Dos::Error::InvalidFunction), LoadRefused(Dos::Error::InvalidFunction)},
                                           CoreResultCase{i16(Dos::Error::FileNotFound), LoadRefused(Dos::Error::FileNotFound)},
                                           CoreResultCase{i16(Dos::Error::NotEnoughMemory), LoadRefused(Dos::Error::NotEnoughMemory)},
                                           CoreResultCase{i16(Dos::Error::BadFormat), LoadRefused(Dos::Error::BadFormat)}),
                         [](const ::testing::TestParamInfo<CoreResultCase>& info) {
                             return "Core" + NumberName(info.param.Core);
                         });

// The exit code and termination type come with an ended run only: a load
// DOS refused leaves the last child's 4Dh answer unread. DOS's call of the
// child's INT 23h makes a normal end with code 0 a Ctrl+C end (a DOS that
// answers 4Dh so after ending it), never a child's own exit code.
TEST_F(RunWithSwapTest, AnEndedRunCarriesHowTheChildEnded) {
    struct Case {
        Dos::ChildReturn Return;
        bool BreakNoted;
        i16 Core;
        u8 ExitCode;
        Dos::Termination How;
        bool Failed;
    };
    constexpr Dos::Termination Normal = Dos::Termination::Normal;
    constexpr Dos::Termination ControlC = Dos::Termination::ControlC;
    // Failed() speaks of a child that has ended. With code 7 waiting but the load refused, the
    // result has code 0 and Failed() is false, so Failed() alone does not tell a refused load from
    // a good run. Staying resident with code 0 is no failure, while a Ctrl+C end is one even with
    // code 0.
    for (const Case& c : {Case{{0, Normal}, false, 0, 0, Normal, false},
                          Case{{3, Normal}, false, 0, 3, Normal, true},
                          Case{{0, ControlC}, false, 0, 0, ControlC, true},
                          Case{{0, Dos::Termination::StayedResident}, false, 0, 0, Dos::Termination::StayedResident,
                               false},
                          Case{{7, Normal}, false, i16(Dos::Error::FileNotFound), 0, Normal, false},
                          Case{{0, Normal}, true, 0, 0, ControlC, true},
                          Case{{0, ControlC}, true, 0, 0, ControlC, true},
                          Case{{1, Normal}, true, 0, 1, Normal, true},
                          Case{{0, Dos::Termination::CriticalError}, true, 0, 0, Dos::Termination::CriticalError,
                               true},
                          Case{{0, Normal}, true, i16(Dos::Error::FileNotFound), 0, Normal, false}}) {
        HostSwap::Get().Return = c.Return;
        HostSwap::Get().BreakNoted = c.BreakNoted;
        coreResult_ = c.Core;
        RunResult result = Run("X.EXE", RunVia::Program);
        std::string which = std::to_string(c.Return.ExitCode) + "/" + std::to_string(int(c.Return.How)) +
                            (c.BreakNoted ? " noted" : "");
        EXPECT_EQ(result.ExitCode, c.ExitCode) << which;
        EXPECT_EQ(result.How, c.How) << which;
        EXPECT_EQ(result.Failed(), c.Failed) << which;
        EXPECT_EQ(CurrentRunResult(), result);
    }
}

TEST_F(RunWithSwapTest, NoStoreMeansNothingRunAndNoHook) {
    // With no EMS or XMS and 100 bytes on the disk, nothing can hold the region. The store is
    // taken before phase 0, so the hook does not hand over a screen that no later phase would take
    // back.
    HostSwap::Get().Drives['C'].Free = 100;
    EXPECT_EQ(Run("X.EXE", RunVia::Program), NotRun(RunOutcome::NoSwapStore));
    EXPECT_TRUE(events.empty());
    for (const std::string& s : HostSwap::Get().Log) EXPECT_NE(s, "core");
}

TEST_F(RunWithSwapTest, ARunFromInsideTheHookFindsTheStoreTaken) {
    // The hooks here are lambdas without captures, so what they write has to be static. Statics
    // outlive the test, which is why both are set afresh; inner starts as Ran so that the refusal
    // can only come from the inner call.
    static RunResult inner;
    static Log innerEvents;
    inner = Ran;
    innerEvents.clear();
    SwapHook outer = [](SwapPhase phase) {
        RecordingHook(phase);
        if (phase == SwapPhase::BeforeChild)
            inner = RunWithSwap(StringRef("Y.EXE"), RunVia::Program,
                                [](SwapPhase p) { innerEvents.push_back(std::to_string(int(p))); }, StringRef("DUV.SWP"));
    };
    EXPECT_EQ(Run("X.EXE", RunVia::Program, outer), Ran);
    // The outer run already holds the store in phase 0. The inner one is turned away before its
    // own hook is called, and the outer run goes on as if nothing had happened.
    EXPECT_EQ(inner, NotRun(RunOutcome::NoSwapStore));
    EXPECT_TRUE(innerEvents.empty());
    EXPECT_EQ(events, (Log{"phase 0", "core", "phase 1", "phase 2"}));
}

TEST_F(RunWithSwapTest, NoHookRunsTheSame) {
    EXPECT_EQ(Run("X.EXE A", RunVia::Program, nullptr), Ran);
    EXPECT_EQ(events, (Log{"core"}));
    EXPECT_EQ(tail_, " A");
    EXPECT_EQ(SwapState.Store, SwapStore::None);
}

TEST_F(RunWithSwapTest, AProgramThatEndsInsideTheHookGivesTheStoreBack) {
    static bool earlierRan;
    earlierRan = false;
    // Set before InitSwapExec so that it is the older link of the exit chain; that it still runs
    // shows the executor passes control on after its own release.
    Runtime::ExitProc = [] { earlierRan = true; };
    InitSwapExec();
    HostSwap::Get().EmsPresent = true;
    HostSwap::Get().EmsFreePages = 50;
    SwapHook halting = [](SwapPhase phase) {
        if (phase == SwapPhase::BeforeChild) Runtime::Halt(1);
    };
    EXPECT_THROW(Run("X.EXE", RunVia::Program, halting), HostMachine::Halted);
    EXPECT_EQ(SwapState.Store, SwapStore::None);
    // SwapSize survives the halt, so the number of pages expected can be worked out from it.
    EXPECT_EQ(StoreLog(), (Log{"ems-allocate " + std::to_string(EmsPageCount(SwapState.SwapSize)), "ems-free 7"}));
    EXPECT_TRUE(earlierRan) << "the exit chain goes on past the executor";
}

TEST_F(RunWithSwapTest, CommandsLongerThanDosTakesAreRefusedWhole) {
    struct Case {
        std::string Command;
        RunVia Via;
        RunResult Result;
    };
    // The tail takes 126 characters and the path 63. Through the interpreter "/C " uses 3 of them,
    // so 123 fit and 124 do not; "X.BAT " with 117 more is again 123. For a program the blank
    // counts: it and 125 letters make 126. A longer command is refused, not cut, since a cut one
    // could do something else.
    const Case cases[] = {
        {std::string(123, 'c'), RunVia::Interpreter, Ran},
        {std::string(124, 'c'), RunVia::Interpreter, NotRun(RunOutcome::CommandLineTooLong)},
        {std::string(300, 'c'), RunVia::Interpreter, NotRun(RunOutcome::CommandLineTooLong)},
        {"X.EXE " + std::string(125, 'a'), RunVia::Program, Ran},
        {"X.EXE " + std::string(126, 'a'), RunVia::Program, NotRun(RunOutcome::CommandLineTooLong)},
        {"X.BAT " + std::string(117, 'a'), RunVia::Program, Ran},
        {"X.BAT " + std::string(118, 'a'), RunVia::Program, NotRun(RunOutcome::CommandLineTooLong)},
        {std::string(63, 'p'), RunVia::Program, Ran},
        {std::string(64, 'p') + " A", RunVia::Program, NotRun(RunOutcome::ProgramPathTooLong)},
        {std::string(200, 'p'), RunVia::Program, NotRun(RunOutcome::ProgramPathTooLong)},
    };
    for (const Case& c : cases) {
        // Starts each case with an empty event list and store log, because the refused cases check
        // that nothing was added to them.
        SetUp();
        EXPECT_EQ(Run(c.Command, c.Via), c.Result) << c.Command.size() << " characters, via " << int(c.Via);
        if (c.Result.Ended()) {
            EXPECT_EQ(events, (Log{"phase 0", "core", "phase 1", "phase 2"})) << c.Command.size();
        } else {
            EXPECT_TRUE(events.empty()) << "nothing run or notified: " << c.Command.size();
            EXPECT_EQ(StoreLog(), Log{}) << "no store taken: " << c.Command.size();
        }
    }
}

TEST_F(RunWithSwapTest, TheHookSeesTheResultOfTheRunFromPhaseTwoOn) {
    static std::vector<RunResult> seen;
    seen.clear();
    SwapHook hook = [](SwapPhase phase) {
        // Relies on the order of the phases, with BeforeChild lowest. Two phases pass for each
        // run, so two runs give four entries, and the result has to be set before AfterChild is
        // called.
        if (phase >= SwapPhase::AfterChild) seen.push_back(CurrentRunResult());
    };
    coreResult_ = i16(Dos::Error::FileNotFound);
    Run("X.EXE", RunVia::Program, hook);
    coreResult_ = 0;
    Run("X.EXE", RunVia::Program, hook);
    EXPECT_EQ(seen, (std::vector<RunResult>{LoadRefused(Dos::Error::FileNotFound), LoadRefused(Dos::Error::FileNotFound), Ran, Ran}));
}

TEST_F(RunWithSwapTest, ComspecIsLookedUpOnlyForTheInterpreter) {
    auto& m = HostSwap::Get();
    EXPECT_EQ(Run("C:\\TC.EXE HELLO.C", RunVia::Program), Ran);
    EXPECT_EQ(m.EnvironmentAsked, Log{});
    // Three ways lead to the interpreter: an empty command, an explicit request and a batch file.
    // Each looks COMSPEC up once.
    for (const auto& [command, via] : {std::pair<std::string, RunVia>{"", RunVia::Program}, {"DIR", RunVia::Interpreter},
                                        {"CC.BAT X", RunVia::Program}}) {
        m.EnvironmentAsked.clear();
        EXPECT_EQ(Run(command, via), Ran) << command;
        EXPECT_EQ(m.EnvironmentAsked, Log{"COMSPEC"}) << command;
    }
}

TEST_F(RunWithSwapTest, TheEmsManagerAndTheXmsDriverAreAskedForOnceAProgramRun) {
    auto& m = HostSwap::Get();
    m.EmsPresent = true;
    m.EmsFreePages = 50;
    for (int run = 0; run < 3; ++run) EXPECT_EQ(Run("X.EXE", RunVia::Program), Ran);
    EXPECT_EQ(m.EmsPresentAsked, 1);
    // Only the manager's presence is remembered. Pages are allocated and freed anew in each of the
    // three runs, which makes six entries.
    EXPECT_EQ(StoreLog().size(), 6u) << "each run took its pages and gave them back";

    // With the manager's pages all taken, every run goes to XMS, asked for once.
    m.EmsFreePages = 0;
    // XMS is first needed now that EMS has no pages left. The count of 1 after three more runs
    // shows that its entry point is kept too.
    m.XmsPresent = true;
    m.XmsFreeKb = 1024;
    for (int run = 0; run < 3; ++run) EXPECT_EQ(Run("X.EXE", RunVia::Program), Ran);
    EXPECT_EQ(m.XmsEntryAsked, 1);
    EXPECT_EQ(m.EmsPresentAsked, 1);
}

TEST_F(RunWithSwapTest, TheChildProgramIsNamedAsRunWithSwapLoadsIt) {
    struct Case {
        std::string Command;
        RunVia Via;
        std::string Name;
        bool Interpreter;
    };
    const Case cases[] = {
        {"C:\\TC.EXE HELLO.C", RunVia::Program, "C:\\TC.EXE", false},
        {"CC.BAT X", RunVia::Program, "Z:\\COMSPEC.COM", true},
        {"", RunVia::Program, "Z:\\COMSPEC.COM", true},
        {"DIR", RunVia::Interpreter, "Z:\\COMSPEC.COM", true},
    };
    // A name other than COMMAND.COM, so the result can only have come from the environment.
    HostSwap::Get().Environment["COMSPEC"] = "Z:\\COMSPEC.COM";
    for (const Case& c : cases) {
        ChildProgramName program = ChildProgram(StringRef(c.Command.data(), u16(c.Command.size())), c.Via);
        EXPECT_EQ(std::string(program.Name.Text, program.Name.Length), c.Name) << c.Command;
        EXPECT_EQ(program.Interpreter, c.Interpreter) << c.Command;
    }
    HostSwap::Get().Environment.clear();
    // Without COMSPEC the name is empty, so a caller that shows it has to be ready for a length of
    // 0.
    EXPECT_EQ(ChildProgram(StringRef(""), RunVia::Interpreter).Name.Length, 0);
}

TEST_F(RunWithSwapTest, AFailedRunIsReportedUnderTheToolsOwnNameUnlessDosRefusedTheLoad) {
    struct Case {
        std::string Command;
        RunVia Via;
        RunResult Result;
        std::string Name;
        bool Interpreter;
    };
    const RunResult noFile = NotRun(RunOutcome::NoCaptureFile);
    // If the run failed before DOS was asked to load anything, the batch file is the name the user
    // knows. If DOS refused the load, the interpreter is what it could not start, so that is
    // named. An empty command has no tool of its own and gives the interpreter even without a
    // load.
    const Case cases[] = {
        {"C:\\CC.BAT X", RunVia::Program, noFile, "C:\\CC.BAT", false},
        {"C:\\CC.BAT", RunVia::Program, NotRun(RunOutcome::NoSwapStore), "C:\\CC.BAT", false},
        {"C:\\CC.BAT X", RunVia::Program, LoadRefused(Dos::Error::FileNotFound), "Z:\\COMSPEC.COM", true},
        {"C:\\TC.EXE HELLO.C", RunVia::Program, noFile, "C:\\TC.EXE", false},
        {"", RunVia::Interpreter, noFile, "Z:\\COMSPEC.COM", true},
    };
    HostSwap::Get().Environment["COMSPEC"] = "Z:\\COMSPEC.COM";
    for (const Case& c : cases) {
        ChildProgramName program = FailedProgram(StringRef(c.Command.data(), u16(c.Command.size())), c.Via, c.Result);
        EXPECT_EQ(std::string(program.Name.Text, program.Name.Length), c.Name) << c.Command;
        EXPECT_EQ(program.Interpreter, c.Interpreter) << c.Command;
    }
    HostSwap::Get().Environment.clear();
}

}  // namespace
