#include "shell/menu/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Str(StringRef s) { return std::string(s.Data, s.Length); }

TEST(ShellCommandLine, TakesOneSourceNameUpperCasedOrAsksForUsage) {
    struct Case {
        std::string Tail;
        ShellRequest Request;
        std::string Source;
    };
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
        {" LONGERNAME.PAS", ShellRequest::NameTooLong, ""},
        {" C:\\A\\LONGNAME.C", ShellRequest::Start, "C:\\A\\LONGNAME.C"},
        {" " + std::string(80, 'A') + "\\X.C", ShellRequest::NameTooLong, ""},
        // the boundaries: a full 8.3 name, and a path of exactly the longest DOS path
        {" ABCDEFGH.PAS", ShellRequest::Start, "ABCDEFGH.PAS"},
        {" ABCDEFGHIJKLM", ShellRequest::NameTooLong, ""},
        {" " + std::string(75, 'A') + "\\X.C", ShellRequest::Start, std::string(75, 'A') + "\\X.C"},
        {" " + std::string(76, 'A') + "\\X.C", ShellRequest::NameTooLong, ""},
    };
    for (const Case& c : cases) {
        ShellCommandLine line = ParseShellCommandLine(StringRef(c.Tail.data(), uint16_t(c.Tail.size())));
        EXPECT_EQ(line.Request, c.Request) << c.Tail;
        if (c.Request == ShellRequest::Start) {
            EXPECT_EQ(Str(line.Source), c.Source) << c.Tail;
        }
    }
}

TEST(ShellCommandLine, TextsSayWhatIsWrongAndUsageComesFirst) {
    ShellCommandLine usage = ParseShellCommandLine(StringRef(" /?"));
    std::string text = Str(ShellCommandLineText(usage));
    EXPECT_EQ(text.rfind("Usage: DUVSHELL [source file]\r\n", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    ShellCommandLine bad = ParseShellCommandLine(StringRef(" /Q"));
    EXPECT_EQ(Str(ShellCommandLineText(bad)), "DUVSHELL: unknown option /Q. DUVSHELL /? shows the usage.\r\n");
    EXPECT_EQ(Str(ShellCommandLineText(ParseShellCommandLine(StringRef(" HELLO.C")))), "");
}

}  // namespace
