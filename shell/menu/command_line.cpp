#include "shell/menu/command_line.h"

#include "runtime/case_map.h"
#include "runtime/usage.h"

namespace {

constexpr char OptionMark = '/';

constexpr StringRef UsageText(
    "Usage: DUVSHELL [source file]\r\n"
    "Starts DUV, the programmer's shell, on the source file (a name or a path);\r\n"
    "without one it asks for it first.\r\n");

using Reason = FixedString<48>;

// Why an InvalidName's name can never be a source file, one sentence.
Reason InvalidNameReason(const ShellCommandLine& line) {
    switch (line.Problem) {
    case SourcePathProblem::Wildcard: return Reason(StringRef("no \"*\" or \"?\" in a source file's name."));
    case SourcePathProblem::ForbiddenCharacter: {
        Reason reason(StringRef("no \""));
        reason.Append(ForbiddenPathCharOf(line.Source));
        reason.Append(StringRef("\" in a DOS name."));
        return reason;
    }
    case SourcePathProblem::NoFileName: return Reason(StringRef("a directory, not a file."));
    case SourcePathProblem::LongBase: return Reason(StringRef("more than 8 characters before the dot."));
    case SourcePathProblem::NoExtension: return Reason(StringRef("no extension to choose the configuration by."));
    case SourcePathProblem::LongExtension: return Reason(StringRef("more than 3 characters after the dot."));
    case SourcePathProblem::SecondDot: return Reason(StringRef("more than one dot."));
    case SourcePathProblem::None: break;
    }
    return Reason{};
}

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
        if (word.Length > DosPathMax) {
            line.Request = ShellRequest::PathTooLong;
            return line;
        }
        for (u16 k = 0; k < word.Length; ++k) line.Source.Append(UpperChar(word[k]));
        line.Problem = CheckSourcePath(line.Source);
        if (line.Problem != SourcePathProblem::None) line.Request = ShellRequest::InvalidName;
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
    case ShellRequest::PathTooLong:
        text = StringRef("DUVSHELL: the source file's path is longer than DOS takes.\r\n");
        break;
    case ShellRequest::InvalidName:
        text = StringRef("DUVSHELL: ");
        text.Append(line.Source);
        text.Append(StringRef(": "));
        text.Append(InvalidNameReason(line));
        text.Append(StringRef("\r\n"));
        break;
    }
    return text;
}
