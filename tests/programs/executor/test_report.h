#pragma once

#include "runtime/decimal.h"
#include "runtime/fixed_string.h"
#include "runtime/types.h"

// What the DOS test programs tell the tests: one line at a time, on the
// screen and appended to a report file in the current directory.
namespace TestReport {

using Line = FixedString<255>;

void AppendHex(Line& line, u32 value, u8 digits);
void AppendAddress(Line& line, FarAddress address);

// Appends line and CR LF to the file (created when missing).
void AppendToFile(const char* file, StringRef line);
// The screen and REPORT.TXT.
void Report(StringRef line);

// The program's command tail, without its length byte and CR.
StringRef CommandTail();

}  // namespace TestReport
