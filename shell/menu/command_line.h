#pragma once

#include "runtime/dos_path.h"
#include "runtime/fixed_string.h"

// What DUVSHELL's command line asks for: "DUVSHELL [source file]", or "/?".
enum class ShellRequest : u8 {
    Start,          // with Source, or with none named
    Usage,          // "/?" or "-?" among the words
    UnknownOption,  // a word starting with "/": Word
    TooManyNames,
    NameTooLong,    // the file's own name is longer than 8.3, or the path than DOS takes
};

// The file's own name as long as the source-file field takes it.
constexpr u8 SourceNameMax = 12;

struct ShellCommandLine {
    ShellRequest Request = ShellRequest::Start;
    DosPathName Source;  // upper case, as the field would have it; empty when none is named
    FixedString<20> Word;
};

ShellCommandLine ParseShellCommandLine(StringRef tail);

// The text written for a request other than Start, lines ending in CR LF.
String255 ShellCommandLineText(const ShellCommandLine& line);
