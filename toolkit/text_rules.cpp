/*
 * Builds a string of one repeated character, stopping when full.
 */
#include "toolkit/text_rules.h"

String255 RepeatChar(char c, u16 count) {
    String255 s;
    for (u16 i = 0; i < count && !s.IsFull(); ++i) s.Append(c);
    return s;
}
