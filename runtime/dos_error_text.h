#pragma once

#include "runtime/dos_result.h"
#include "runtime/fixed_string.h"

using DosErrorWords = FixedString<32>;

// What a DOS error means, in words for a message: "file not found", "access
// denied"; an error without words of its own is "DOS error N".
DosErrorWords DosErrorText(Dos::Error error);

// " Cannot <verb> <name>: <the error in words>! Press Any Key. ": the notice
// for a file DOS would not save or make.
String255 FileFailureNotice(StringRef verb, StringRef name, Dos::Error error);
