#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "executor/capture.h"
#include "executor/executor.h"
#include "executor/swap_store.h"
#include "runtime/heap.h"
#include "runtime/runtime.h"
#include "tests/host/executor_run_fixture.h"
#include "tests/host/host_machine.h"
#include "tests/host/host_swap_services.h"

namespace {

using Log = std::vector<std::string>;

Log events;

// "phase 0" before the child, "phase 1" after it, "phase 1" at the restore.
void RecordingHook(SwapPhase phase) { events.push_back("phase " + std::to_string(int(phase))); }

// Collects what the executor delivers.
class Collector : public OutputSink {
public:
    void Start() override { events.push_back("start"); }
    void Take(StringRef bytes) override { text.append(bytes.Data, bytes.Length); }
    void Finish(CaptureEnd end) override {
        // The end is the index, so these texts have to stand in the order of CaptureEnd's values:
        // value 1 gives "finish disk full".
        constexpr const char* Ends[] = {"finish", "finish disk full", "finish read failed"};
        events.push_back(Ends[int(end)]);
    }
    std::string text;
};

class CaptureTest : public ExecutorRunFixture {
protected:
    void SetUp() override {
        ExecutorRunFixture::SetUp();
        events.clear();
        auto& m = HostSwap::Get();
        m.Drives['D'] = {HostSwap::FixedDisk('D'), AmpleFreeSpace};
        m.CapturedOutput = "HELLO.PAS(3): Error\r\n";
        // Stands in for the child. SwapMessages has to be read here, since it is back at 1 once
        // the run is over; coreResult_ lets a test choose a DOS error in place of 0, a normal run.
        m.Core = [this](const ExecStrings&, ExecutorState&) {
            events.push_back("core");
            messagesAtCore_ = HostSwap::Get().SwapMessages;
            return coreResult_;
        };
    }

    // The directory is the one to try after TEMP and TMP, and room is the free space its drive
    // must have; with 0 even a full drive is taken.
    RunResult Run(const std::string& directory = "C:\\SRC", u16 room = 0) {
        CaptureRequest request{StringRef(directory.data(), u16(directory.size())), &sink_, room};
        return RunWithSwap(StringRef("CC.EXE HELLO.PAS"), RunVia::Program, RecordingHook, StringRef("DUV.SWP"), &request);
    }

    // The capture steps of the stand-in's log.
    static Log CaptureLog() {
        // A search that may match at position 0 alone is a test for a prefix, so the steps of the
        // swap file stay out of the list.
        Log out;
        for (const std::string& s : HostSwap::Get().Log)
            if (s.rfind("capture", 0) == 0 || s == "redirect" || s == "restore" || s == "core") out.push_back(s);
        return out;
    }

    Collector sink_;
    i16 coreResult_ = 0;
    // Neither 0 nor 1, so a core that did not run cannot pass for one that saw the messages
    // switched off.
    u8 messagesAtCore_ = 0xFF;
};

TEST_F(CaptureTest, TheOutputIsDeliveredAndTheFileDeletedWithNoKeyPrompt) {
    EXPECT_EQ(Run(), Ran);
    EXPECT_EQ(CaptureLog(), (Log{"capture-create C:\\SRC\\DUVCAP00.OUT", "redirect", "core", "restore",
                                 "capture-read 5", "capture-close 5", "capture-delete C:\\SRC\\DUVCAP00.OUT"}));
    // Phase 1, the wait for a key, is missing because the text goes to the sink; the sink starts
    // after phase 2, when the region is back.
    EXPECT_EQ(events, (Log{"phase 0", "core", "phase 2", "start", "finish"}));
    EXPECT_EQ(sink_.text, "HELLO.PAS(3): Error\r\n");
    EXPECT_EQ(messagesAtCore_, 0) << "the core's own messages stay out of the file";
    EXPECT_EQ(HostSwap::Get().SwapMessages, 1);
    EXPECT_FALSE(SwapState.Capture.Created);
}

TEST_F(CaptureTest, TempThenTmpThenTheDirectoryGivenTakeTheFile) {
    auto& m = HostSwap::Get();
    m.Environment["TEMP"] = "D:\\NOPE";
    m.Environment["TMP"] = "D:\\";
    m.RefusingDirectories = {"D:\\NOPE\\"};
    m.ExistingFiles = {"D:\\DUVCAP00.OUT", "D:\\DUVCAP01.OUT"};
    Run();
    EXPECT_EQ(CaptureLog().front(), "capture-create D:\\NOPE\\DUVCAP00.OUT");
    // Entry 0 is the refused D:\NOPE, entries 1 and 2 are the two names already taken, so entry 3
    // is number 02. A refusing directory costs one attempt, a taken name only moves the number on.
    EXPECT_EQ(CaptureLog()[3], "capture-create D:\\DUVCAP02.OUT");
    EXPECT_EQ(CaptureLog().back(), "capture-delete D:\\DUVCAP02.OUT");

    HostSwap::Get().Log.clear();
    m.RefusingDirectories.insert("D:\\");
    Run("C:");
    EXPECT_EQ(CaptureLog().back(), "capture-delete C:DUVCAP00.OUT");
}

TEST_F(CaptureTest, TheSpareDirectoryThenTheCurrentOneAndOnlyWhereTheListHasRoom) {
    constexpr u16 Room = 12 * 1024;
    auto& m = HostSwap::Get();
    m.Environment["TEMP"] = "D:\\TEMP";
    m.Drives['D'].Free = Room - 1;  // a 0-byte file fits, the list's text does not
    Run("C:\\DUV", Room);
    EXPECT_EQ(CaptureLog().front(), "capture-create C:\\DUV\\DUVCAP00.OUT") << "TEMP's drive is passed by";

    m.Log.clear();
    m.RefusingDirectories = {"C:\\DUV\\"};
    Run("C:\\DUV", Room);
    EXPECT_EQ(CaptureLog().back(), "capture-delete C:\\WORK\\DUVCAP00.OUT") << "where the tool runs";

    m.Log.clear();
    // Both drives are now one byte short of 12,288, so no create is tried anywhere and the log
    // stays empty.
    m.Drives['C'].Free = Room - 1;
    EXPECT_EQ(Run("C:\\DUV", Room), NotRun(RunOutcome::NoCaptureFile));
    EXPECT_EQ(CaptureLog(), Log{});

    m.Drives['D'].Free = Room;
    Run("C:\\DUV", Room);
    EXPECT_EQ(CaptureLog().front(), "capture-create D:\\TEMP\\DUVCAP00.OUT") << "exactly the room is enough";
}

TEST_F(CaptureTest, ARelativeDirectoryIsMadeFullSoThatAChildsCdCannotLoseTheFile) {
    HostSwap::Get().Environment["TEMP"] = "TMPDIR";
    Run();
    EXPECT_EQ(CaptureLog().back(), "capture-delete C:\\WORK\\TMPDIR\\DUVCAP00.OUT");
}

TEST_F(CaptureTest, NoFileMeansNothingRunAndNothingLeft) {
    auto& m = HostSwap::Get();
    for (int n = 0; n < CaptureNamesPerDirectory; ++n) {
        std::string name = "DUVCAP" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".OUT";
        m.ExistingFiles.insert("C:\\SRC\\" + name);
        m.ExistingFiles.insert(name);  // in the current directory, the last tried
    }
    EXPECT_EQ(Run(), NotRun(RunOutcome::NoCaptureFile));
    // TEMP and TMP are not set, which leaves two places with the full set of names each; the count
    // has no room for a redirection or a core.
    EXPECT_EQ(CaptureLog().size(), size_t(2 * CaptureNamesPerDirectory));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(SwapState.Store, SwapStore::None);
}

TEST_F(CaptureTest, ARefusedRedirectionDeletesTheFile) {
    HostSwap::Get().RedirectFails = true;
    EXPECT_EQ(Run(), NotRun(RunOutcome::NoCaptureFile));
    // There is no "restore" here, since the handles were not changed; the file already made still
    // has to go.
    EXPECT_EQ(CaptureLog(), (Log{"capture-create C:\\SRC\\DUVCAP00.OUT", "redirect", "capture-close 5",
                                 "capture-delete C:\\SRC\\DUVCAP00.OUT"}));
    EXPECT_TRUE(events.empty());
}

TEST_F(CaptureTest, NoSwapStorePutsTheHandlesBackAndDeletesTheFile) {
    // Ten bytes do for a capture file with room 0 but not for the swapped region. The capture is
    // set up before the store, so it must be undone step by step.
    HostSwap::Get().Drives['C'].Free = 10;
    HostSwap::Get().Drives.erase('D');
    EXPECT_EQ(Run(), NotRun(RunOutcome::NoSwapStore));
    EXPECT_EQ(CaptureLog(), (Log{"capture-create C:\\SRC\\DUVCAP00.OUT", "redirect", "restore", "capture-close 5",
                                 "capture-delete C:\\SRC\\DUVCAP00.OUT"}));
    EXPECT_TRUE(events.empty());
}

TEST_F(CaptureTest, ARefusedLoadAsksForAKeyAndDeliversNothing) {
    coreResult_ = i16(Dos::Error::FileNotFound);
    EXPECT_EQ(Run(), LoadRefused(Dos::Error::FileNotFound));
    EXPECT_EQ(events, (Log{"phase 0", "core", "phase 1", "phase 2"}));
    EXPECT_EQ(CaptureLog().back(), "capture-delete C:\\SRC\\DUVCAP00.OUT");
}

TEST_F(CaptureTest, AFullDiskAndAFailedReadEachSayWhatCutTheOutput) {
    HostSwap::Get().Drives['C'].Free = 0;
    // The region goes to EMS, so the run itself does not depend on the full disk and only the
    // output is cut.
    HostSwap::Get().EmsPresent = true;
    HostSwap::Get().EmsFreePages = 50;
    Run();
    EXPECT_EQ(events.back(), "finish disk full");

    events.clear();
    // The disk is still full in this second run, so the failed read takes precedence over it.
    HostSwap::Get().ReadFails = true;
    Run();
    EXPECT_EQ(events.back(), "finish read failed") << "a failed read is not a full disk";
}

TEST_F(CaptureTest, TheExitChainDeletesAFileStillThere) {
    InitSwapExec();
    SwapHook halting = [](SwapPhase phase) {
        // Halts after the core but before the text is read and the file deleted, which leaves both
        // handle and file to the exit chain that InitSwapExec joined.
        if (phase == SwapPhase::Restore) Runtime::Halt(255);
    };
    CaptureRequest request{StringRef("C:\\SRC"), &sink_, 0};
    EXPECT_THROW((void)RunWithSwap(StringRef("CC.EXE"), RunVia::Program, halting, StringRef("DUV.SWP"), &request),
                 HostMachine::Halted);
    EXPECT_EQ(CaptureLog().back(), "capture-delete C:\\SRC\\DUVCAP00.OUT");
    EXPECT_EQ(CaptureLog().end()[-2], "capture-close 5") << "the own handle closed before the delete";
    EXPECT_FALSE(SwapState.Capture.Created);
}

TEST(CaptureFileNameTest, PutsOneBackslashBetweenDirectoryAndName) {
    struct Case {
        const char* Directory;
        u8 N;
        const char* Path;
    };
    const Case cases[] = {
        {"C:\\SRC", 0, "C:\\SRC\\DUVCAP00.OUT"}, {"C:\\SRC\\", 7, "C:\\SRC\\DUVCAP07.OUT"},
        {"C:", 42, "C:DUVCAP42.OUT"},            {"", 99, "DUVCAP99.OUT"},
    };
    for (const Case& c : cases) {
        FixedString<80> path;
        ASSERT_TRUE(CaptureFileName(StringRef::FromZeroTerminated(c.Directory), c.N, path));
        EXPECT_STREQ(path.Text, c.Path);
        EXPECT_EQ(path.Length, strlen(c.Path) + 1) << "the name carries its NUL";
    }
    FixedString<80> path;
    // The 80 bytes hold 79 characters and the NUL. A backslash and DUVCAP00.OUT take 13, so 66 is
    // the longest directory that fits, and 67 must be refused.
    std::string longest(79 - 13, 'D');
    EXPECT_TRUE(CaptureFileName(StringRef(longest.data(), u16(longest.size())), 0, path));
    longest += 'D';
    EXPECT_FALSE(CaptureFileName(StringRef(longest.data(), u16(longest.size())), 0, path));
}

}  // namespace
