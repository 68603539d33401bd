/*
 * Pins down the exact messages about a program the shell was asked to run: RunFailureText for one
 * that never started, RunEndingText for one that came to an end. Small helpers build each
 * RunResult by hand, so no program is loaded, and tables pair a result with the text expected for
 * it. The two functions share out the results between them: a refused load gives a failure notice
 * but an empty ending text.
 */
#include "shell/run/run_failure.h"

#include <gtest/gtest.h>

#include <string>

#include "executor/executor.h"
#include "runtime/dos.h"
#include "shell/screen/message_box.h"

namespace {

constexpr RunResult Refused(Dos::Error error) { return RunResult{RunOutcome::LoadRefused, error}; }
// With no DOS error set, the reason in the notice has to come from the outcome itself.
constexpr RunResult NotRun(RunOutcome outcome) { return RunResult{outcome, Dos::NoError}; }

std::string Notice(const std::string& program, bool interpreter, RunResult result) {
    String255 text = RunFailureText(StringRef(program.data(), u16(program.size())), interpreter, result);
    return std::string(text.Text, text.Length);
}

TEST(RunFailureText, NamesTheProgramAndTheReason) {
    struct Case {
        std::string Program;
        bool Interpreter;
        RunResult Result;
        std::string Text;
    };
    // Errors without words of their own are given by number, even InvalidFunction, which has a
    // name in the enum and still reads "DOS error 1". The interpreter flag changes the notice when
    // the program is empty: COMSPEC is blamed with it, a missing name without it.
    const Case cases[] = {
        {"C:\\NOPE.EXE", false, Refused(Dos::Error::FileNotFound), " Cannot run C:\\NOPE.EXE: file not found. Press Any Key. "},
        {"C:\\X\\CC.EXE", false, Refused(Dos::Error::PathNotFound), " Cannot run C:\\X\\CC.EXE: path not found. Press Any Key. "},
        {"BIG.EXE", false, Refused(Dos::Error::NotEnoughMemory), " Cannot run BIG.EXE: not enough memory. Press Any Key. "},
        {"A.EXE", false, NotRun(RunOutcome::NoSwapStore), " Cannot run A.EXE: no room to swap DUV out. Press Any Key. "},
        {"A.EXE", false, NotRun(RunOutcome::CommandLineTooLong), " Cannot run A.EXE: command line too long. Press Any Key. "},
        {"A.EXE", false, Refused(Dos::Error::BadFormat), " Cannot run A.EXE: not a program DOS can load. Press Any Key. "},
        {"A.EXE", false, Refused(Dos::Error(87)), " Cannot run A.EXE: DOS error 87. Press Any Key. "},
        {"A.EXE", false, NotRun(RunOutcome::SwapOutFailed), " Cannot run A.EXE: swapping out failed. Press Any Key. "},
        {"A.EXE", false, Refused(Dos::Error::InvalidFunction), " Cannot run A.EXE: DOS error 1. Press Any Key. "},
        {"Z:\\COMMAND.COM", true, Refused(Dos::Error::FileNotFound),
         " Cannot run Z:\\COMMAND.COM: file not found. Press Any Key. "},
        {"", true, Refused(Dos::Error::FileNotFound),
         " Cannot run the command interpreter: COMSPEC is not set. Press Any Key. "},
        {"", false, Refused(Dos::Error::FileNotFound), " Cannot run: no program named. Press Any Key. "},
    };
    for (const Case& c : cases) EXPECT_EQ(Notice(c.Program, c.Interpreter, c.Result), c.Text) << c.Program;
}

TEST(RunFailureText, ALongNameKeepsItsEndAndTheBoxShowsItWhole) {
    // 68 characters (3 + 40 + 1 + 15 + 1 + 8), too long beside each reason in the loop, so each
    // notice must be cut to exactly the full width.
    const std::string name = "C:\\" + std::string(40, 'D') + "\\" + std::string(15, 'E') + "\\TOOL.EXE";
    for (RunResult result : {NotRun(RunOutcome::NoSwapStore), NotRun(RunOutcome::ProgramPathTooLong),
                             NotRun(RunOutcome::CommandLineTooLong), Refused(Dos::Error::FileNotFound), Refused(Dos::Error(9999))}) {
        std::string text = Notice(name, false, result);
        EXPECT_EQ(text.size(), MessageTextMax) << text;
        EXPECT_EQ(text.substr(0, 15), " Cannot run ...") << text;
        // The cut takes the front of the path: its end stands whole, right before the colon and
        // the reason.
        EXPECT_NE(text.find("EEE\\TOOL.EXE: "), std::string::npos) << text;
        EXPECT_EQ(text.substr(text.size() - 17), ". Press Any Key. ");
    }
    // The 45 are the fixed words: 12 for " Cannot run ", 16 for ": file not found" and 17 for ".
    // Press Any Key. ". Such a name fills the notice to the last character and needs no dots.
    std::string fits(MessageTextMax - 45, 'F');
    EXPECT_EQ(Notice(fits, false, Refused(Dos::Error::FileNotFound)).size(), MessageTextMax);
    EXPECT_EQ(Notice(fits, false, Refused(Dos::Error::FileNotFound)).find("..."), std::string::npos);
}

}  // namespace

namespace {

RunResult EndedWith(u8 code, Dos::Termination how = Dos::Termination::Normal) {
    RunResult result;
    result.ExitCode = code;
    result.How = how;
    return result;
}

TEST(RunEndingText, TellsANonZeroExitCodeOrABreakByTheProgramsOwnName) {
    struct Case {
        std::string Program;
        RunResult Result;
        std::string Text;
    };
    // Exit code 0 is silent unless Ctrl+C or a critical error ended the program. The name starts
    // after the last backslash or, as in A:LINK.COM, after the drive's colon.
    const Case cases[] = {
        {"COMPILER.EXE", EndedWith(3), "COMPILER.EXE ended with exit code 3."},
        {"C:\\TOOLS\\CC.EXE", EndedWith(255), "CC.EXE ended with exit code 255."},
        {"A:LINK.COM", EndedWith(1), "LINK.COM ended with exit code 1."},
        {"CC.EXE", EndedWith(0, Dos::Termination::ControlC), "CC.EXE was ended by Ctrl+C."},
        {"CC.EXE", EndedWith(0, Dos::Termination::CriticalError), "CC.EXE was ended by a critical error."},
        {"CC.EXE", EndedWith(0), ""},
        {"TSR.COM", EndedWith(0, Dos::Termination::StayedResident), ""},
        {"NOPE.EXE", Refused(Dos::Error::FileNotFound), ""},
    };
    for (const Case& c : cases) {
        EndingText text = RunEndingText(StringRef(c.Program.data(), u16(c.Program.size())), c.Result);
        EXPECT_EQ(std::string(text.Text, text.Length), c.Text) << c.Program;
    }
}

}  // namespace
