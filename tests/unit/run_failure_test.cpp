#include "shell/run_failure.h"

#include <gtest/gtest.h>

#include <string>

#include "executor/executor.h"
#include "runtime/dos.h"
#include "shell/message_box.h"

namespace {

std::string Notice(const std::string& program, bool interpreter, i16 result) {
    String255 text = RunFailureText(StringRef(program.data(), u16(program.size())), interpreter, result);
    return std::string(text.Text, text.Length);
}

TEST(RunFailureText, NamesTheProgramAndTheReason) {
    struct Case {
        std::string Program;
        bool Interpreter;
        i16 Result;
        std::string Text;
    };
    const Case cases[] = {
        {"C:\\NOPE.EXE", false, Dos::FileNotFound, " Cannot run C:\\NOPE.EXE: file not found. Press Any Key. "},
        {"C:\\X\\CC.EXE", false, Dos::PathNotFound, " Cannot run C:\\X\\CC.EXE: path not found. Press Any Key. "},
        {"BIG.EXE", false, Dos::NotEnoughMemory, " Cannot run BIG.EXE: not enough memory. Press Any Key. "},
        {"A.EXE", false, NoSwapStore, " Cannot run A.EXE: no room to swap DUV out. Press Any Key. "},
        {"A.EXE", false, CommandLineTooLong, " Cannot run A.EXE: command line too long. Press Any Key. "},
        {"A.EXE", false, Dos::BadFormat, " Cannot run A.EXE: not a program DOS can load. Press Any Key. "},
        {"A.EXE", false, 87, " Cannot run A.EXE: DOS error 87. Press Any Key. "},
        {"Z:\\COMMAND.COM", true, Dos::FileNotFound,
         " Cannot run Z:\\COMMAND.COM: file not found. Press Any Key. "},
        {"", true, Dos::FileNotFound,
         " Cannot run the command interpreter: COMSPEC is not set. Press Any Key. "},
        {"", false, Dos::FileNotFound, " Cannot run: no program named. Press Any Key. "},
    };
    for (const Case& c : cases) EXPECT_EQ(Notice(c.Program, c.Interpreter, c.Result), c.Text) << c.Program;
}

TEST(RunFailureText, ALongNameKeepsItsEndAndTheBoxShowsItWhole) {
    const std::string name = "C:\\" + std::string(40, 'D') + "\\" + std::string(15, 'E') + "\\TOOL.EXE";
    for (i16 result : {NoSwapStore, ProgramPathTooLong, CommandLineTooLong, i16(Dos::FileNotFound), i16(9999)}) {
        std::string text = Notice(name, false, result);
        EXPECT_EQ(text.size(), MessageTextMax) << text;
        EXPECT_EQ(text.substr(0, 15), " Cannot run ...") << text;
        EXPECT_NE(text.find("EEE\\TOOL.EXE: "), std::string::npos) << text;
        EXPECT_EQ(text.substr(text.size() - 17), ". Press Any Key. ");
    }
    std::string fits(MessageTextMax - 45, 'F');
    EXPECT_EQ(Notice(fits, false, Dos::FileNotFound).size(), MessageTextMax);
    EXPECT_EQ(Notice(fits, false, Dos::FileNotFound).find("..."), std::string::npos);
}

}  // namespace
