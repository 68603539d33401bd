#include "shell/menu/command_line.h"

#include "runtime/case_map.h"
#include "runtime/usage.h"

namespace {

constexpr char OptionMark = '/';

constexpr StringRef UsageText(
    "Usage: DUVSHELL [source file]\r\n"
    "Starts DUV, the programmer's shell, on the source file (a name or a path);\r\n"
    "without one it asks for it first.\r\n");

}  // namespace

ShellCommandLine ParseShellCommandLine(StringRef tail) {
    ShellCommandLine line;
    if (AsksForUsage(tail)) {
        line.Request = ShellRequest::Usage;
        return line;
    }
    bool named = false;
    u16 at = 0;
    for (StringRef word = NextWord(tail, at); !word.IsEmpty(); word = NextWord(tail, at)) {
        if (word[0] == OptionMark) {
            line.Request = ShellRequest::UnknownOption;
            line.Word = word;
            return line;
        }
        if (named) {
            line.Request = ShellRequest::TooManyNames;
            return line;
        }
        named = true;
        if (word.Length > DosPathMax || LastPart(word).Length > SourceNameMax) {
            line.Request = ShellRequest::NameTooLong;
            return line;
        }
        for (u16 k = 0; k < word.Length; ++k) line.Source.Append(UpperChar(word[k]));
    }
    return line;
}

String255 ShellCommandLineText(const ShellCommandLine& line) {
    String255 text;
    switch (line.Request) {
    case ShellRequest::Start: break;
    case ShellRequest::Usage: text = UsageText; break;
    case ShellRequest::UnknownOption:
        text = StringRef("DUVSHELL: unknown option ");
        text.Append(line.Word);
        text.Append(StringRef(". DUVSHELL /? shows the usage.\r\n"));
        break;
    case ShellRequest::TooManyNames: text = StringRef("DUVSHELL: name one source file at most.\r\n"); break;
    case ShellRequest::NameTooLong:
        text = StringRef("DUVSHELL: the source file's name is too long: it takes 8.3 characters.\r\n");
        break;
    }
    return text;
}
