/*
 * Runs command tails through ParseShellCommandLine and checks the request it settles on, the
 * source name it keeps and the message ShellCommandLineText makes of the result. The first two
 * tests are tables with one tail per row, and the row's text is streamed into most checks so that
 * a failure names its input. The last test compares usage and error texts directly.
 */
#include "shell/menu/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies by length, since a StringRef carries its own and need not end in a zero byte.
std::string Str(StringRef s) { return std::string(s.Data, s.Length); }

TEST(ShellCommandLine, TakesOneSourceNameUpperCasedOrAsksForUsage) {
    struct Case {
        std::string Tail;
        ShellRequest Request;
        std::string Source;
    };
    // Usage wins wherever it stands, even after an unknown option, as " /x HELLO.C /?" shows. The
    // path limit counts the word without its leading blank: 75 letters plus the 4 of "\X.C" make
    // 79 characters and pass, 76 make 80 and fail. The same rows show that a long directory part
    // is not held to the 8 characters of a file name.
    const Case cases[] = {
        {"", ShellRequest::Start, ""},
        {"   ", ShellRequest::Start, ""},
        {" hello.c", ShellRequest::Start, "HELLO.C"},
        {"\tC:\\work\\Hello.C  ", ShellRequest::Start, "C:\\WORK\\HELLO.C"},
        {" /?", ShellRequest::Usage, ""},
        {" HELLO.C -?", ShellRequest::Usage, ""},
        {" /x HELLO.C /?", ShellRequest::Usage, ""},
        {" /X", ShellRequest::UnknownOption, ""},
        {" HELLO.C /NOLOGO", ShellRequest::UnknownOption, "HELLO.C"},
        {" A.C B.C", ShellRequest::TooManyNames, "A.C"},
        {" LONGERNAME.PAS", ShellRequest::InvalidName, ""},
        {" C:\\A\\LONGNAME.C", ShellRequest::Start, "C:\\A\\LONGNAME.C"},
        {" " + std::string(80, 'A') + "\\X.C", ShellRequest::PathTooLong, ""},
        // the boundaries: a full 8.3 name, and a path of exactly the longest DOS path
        {" ABCDEFGH.PAS", ShellRequest::Start, "ABCDEFGH.PAS"},
        {" ABCDEFGHIJKLM", ShellRequest::InvalidName, ""},
        {" " + std::string(75, 'A') + "\\X.C", ShellRequest::Start, std::string(75, 'A') + "\\X.C"},
        {" " + std::string(76, 'A') + "\\X.C", ShellRequest::PathTooLong, ""},
        // a valid name of a file that may not exist starts as any other
        {" MISSING.PAS", ShellRequest::Start, "MISSING.PAS"},
    };
    for (const Case& c : cases) {
        ShellCommandLine line = ParseShellCommandLine(StringRef(c.Tail.data(), uint16_t(c.Tail.size())));
        EXPECT_EQ(line.Request, c.Request) << c.Tail;
        // Only a Start row has its Source compared; for the other requests the request alone
        // decides.
        if (c.Request == ShellRequest::Start) {
            EXPECT_EQ(Str(line.Source), c.Source) << c.Tail;
        }
    }
}

// A name no directory can hold as a source file is refused with its reason,
// whatever it holds; each rule's boundary on both sides.
TEST(ShellCommandLine, RefusesANameThatCanNeverBeASourceFileAndSaysWhy) {
    struct Case {
        std::string Word;
        std::string Text;  // empty: the name starts DUV
    };
    // Joins the refused word to its reason. The program's prefix and the CR LF are added at the
    // comparison, so a row holds only the middle of the message.
    const std::string never = ": ";
    // Where two rules apply, the row fixes which reason is given: "ABCDEFGHI" has 9 characters and
    // no extension, and the length is reported. Dots in a directory do not count towards the
    // name's single dot, but a wildcard or "[" in a directory is refused. A drive's colon is
    // accepted, a second colon is not.
    const Case cases[] = {
        {"LONGNAME12.C", "LONGNAME12.C" + never + "more than 8 characters before the dot."},
        {"ABCDEFGHI.C", "ABCDEFGHI.C" + never + "more than 8 characters before the dot."},
        {"ABCDEFGH.C", ""},
        {"ABCDEFGHI", "ABCDEFGHI" + never + "more than 8 characters before the dot."},
        {"HELLO.PASC", "HELLO.PASC" + never + "more than 3 characters after the dot."},
        {"HELLO.PAS", ""},
        {"*.C", "*.C" + never + "no \"*\" or \"?\" in a source file's name."},
        {"HEL?O.C", "HEL?O.C" + never + "no \"*\" or \"?\" in a source file's name."},
        {"C:\\S*\\A.C", "C:\\S*\\A.C" + never + "no \"*\" or \"?\" in a source file's name."},
        {"A+B.C", "A+B.C" + never + "no \"+\" in a DOS name."},
        {"A.C;", "A.C;" + never + "no \";\" in a DOS name."},
        {"SRC[1]\\A.C", "SRC[1]\\A.C" + never + "no \"[\" in a DOS name."},
        {"C:\\A:B.C", "C:\\A:B.C" + never + "no \":\" in a DOS name."},
        {"A/B.C", "A/B.C" + never + "no \"/\" in a DOS name."},
        {"C:\\SRC\\", "C:\\SRC\\" + never + "a directory, not a file."},
        {"C:", "C:" + never + "a directory, not a file."},
        {"HELLO", "HELLO" + never + "no extension to choose the configuration by."},
        {"HELLO.", "HELLO." + never + "no extension to choose the configuration by."},
        {"A.B.C", "A.B.C" + never + "more than one dot."},
        {"C:\\A.B\\HELLO.C", ""},
        {"..\\HELLO.C", ""},
        {"!#$%&'().-@", ""},
    };
    for (const Case& c : cases) {
        // The leading blank imitates what DOS passes between the program's name and its first
        // argument.
        std::string tail = " " + c.Word;
        ShellCommandLine line = ParseShellCommandLine(StringRef(tail.data(), uint16_t(tail.size())));
        std::string text = Str(ShellCommandLineText(line));
        if (c.Text.empty()) {
            EXPECT_EQ(line.Request, ShellRequest::Start) << c.Word;
            EXPECT_EQ(text, "") << c.Word;
        } else {
            EXPECT_EQ(line.Request, ShellRequest::InvalidName) << c.Word;
            EXPECT_EQ(text, "DUVSHELL: " + c.Text + "\r\n");
        }
    }
}

TEST(ShellCommandLine, TextsSayWhatIsWrongAndUsageComesFirst) {
    ShellCommandLine usage = ParseShellCommandLine(StringRef(" /?"));
    std::string text = Str(ShellCommandLineText(usage));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that ignores the rest of the usage text.
    EXPECT_EQ(text.rfind("Usage: DUVSHELL [source file]\r\n", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    ShellCommandLine bad = ParseShellCommandLine(StringRef(" /Q"));
    EXPECT_EQ(Str(ShellCommandLineText(bad)), "DUVSHELL: unknown option /Q. DUVSHELL /? shows the usage.\r\n");
    // The temporary command line lives until the end of the full expression, so Str copies the
    // text before it goes.
    EXPECT_EQ(Str(ShellCommandLineText(ParseShellCommandLine(StringRef(" HELLO.C")))), "");
}

}  // namespace
