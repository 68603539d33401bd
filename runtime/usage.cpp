#include "runtime/usage.h"

namespace {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool AsksForUsage(StringRef tail) {
    u16 i = 0;
    while (i < tail.Length) {
        while (i < tail.Length && IsBlank(tail[i])) ++i;
        u16 start = i;
        while (i < tail.Length && !IsBlank(tail[i])) ++i;
        StringRef word(tail.Data + start, u16(i - start));
        if (word == StringRef("/?") || word == StringRef("-?")) return true;
    }
    return false;
}
