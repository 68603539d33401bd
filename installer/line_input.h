#pragma once

#include "runtime/fixed_string.h"

// One answer typed at the cursor, echoed as it is typed.
using Answer = FixedString<126>;

// Backspace removes the last character, Esc the whole answer, Enter ends it
// and moves the cursor to the start of the next line. Keys past the limit,
// control characters (Ctrl+C among them) and extended keys are ignored;
// Ctrl+Break ends the program as at every key wait.
Answer ReadAnswer();
