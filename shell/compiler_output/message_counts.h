#pragma once

#include "runtime/fixed_string.h"
#include "shell/compiler_output/message_list.h"

// Whether a message line tells an error: the first of the words "error",
// "fatal", "warning", "note" and "hint" in it (any case, outside the file's
// name) is one of the first two, or none of them is there. Any other
// message is a warning: notes and hints count as warnings.
bool IsErrorMessage(StringRef line);

struct MessageCounts {
    u16 Errors = 0;
    u16 Warnings = 0;
};
MessageCounts CountMessages(const MessageList& list);

// "2 errors, 1 warning", "1 error", "3 warnings"; "no messages" for none.
using CountsText = FixedString<32>;
CountsText CountsInWords(MessageCounts counts);

// The index of the first message line after (step 1) or before (step -1)
// line from; from may be -1, before the first line. -1 when there is none.
i32 StepMessage(const MessageList& list, i32 from, i32 step);
