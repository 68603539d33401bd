#pragma once

#include "runtime/dos_result.h"
#include "runtime/fixed_string.h"

using DosErrorWords = FixedString<32>;

// What a DOS error means, in words for a message: "file not found", "access
// denied"; an error without words of its own is "DOS error N".
DosErrorWords DosErrorText(Dos::Error error);
