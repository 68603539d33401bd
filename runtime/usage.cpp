/*
 * Walks a command tail word by word with a position the caller keeps, and looks through those
 * words for a usage switch.
 */
#include "runtime/usage.h"

namespace {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

StringRef NextWord(StringRef tail, u16& at) {
    while (at < tail.Length && IsBlank(tail[at])) ++at;
    u16 start = at;
    while (at < tail.Length && !IsBlank(tail[at])) ++at;
    // At the tail's end both loops stand still, giving the empty word.
    return StringRef(tail.Data + start, u16(at - start));
}

bool AsksForUsage(StringRef tail) {
    u16 at = 0;
    for (StringRef word = NextWord(tail, at); !word.IsEmpty(); word = NextWord(tail, at))
        if (word == StringRef("/?") || word == StringRef("-?")) return true;
    return false;
}
