#pragma once

#include "config/source_name.h"
#include "runtime/dos_path.h"
#include "runtime/fixed_string.h"

// What DUVSHELL's command line asks for: "DUVSHELL [source file]", or "/?".
enum class ShellRequest : u8 {
    Start,          // with Source, or with none named
    Usage,          // "/?" or "-?" among the words
    UnknownOption,  // a word starting with "/": Word
    TooManyNames,
    PathTooLong,    // longer than DOS takes
    InvalidName,    // one no directory can hold as a source file: Problem
};

struct ShellCommandLine {
    ShellRequest Request = ShellRequest::Start;
    DosPathName Source;  // upper case, as the field would have it; empty when none is named
    SourcePathProblem Problem = SourcePathProblem::None;
    FixedString<20> Word;
};

ShellCommandLine ParseShellCommandLine(StringRef tail);

// The text written for a request other than Start, lines ending in CR LF.
String255 ShellCommandLineText(const ShellCommandLine& line);
