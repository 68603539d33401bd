// The few C library routines that the compiler may call on its own.

#include "runtime/types.h"

namespace {

// Upwards, doublewords first: safe also when the destination lies below an
// overlapping source, since every doubleword is read before it is written over.
void CopyUp(void* destination, const void* source, size_t count) {
    constexpr size_t DwordShift = 2;
    constexpr size_t ByteMask = 3;
    size_t dwords = count >> DwordShift;
    size_t bytes = count & ByteMask;
    asm volatile("rep movsl" : "+D"(destination), "+S"(source), "+c"(dwords) : : "memory");
    asm volatile("rep movsb" : "+D"(destination), "+S"(source), "+c"(bytes) : : "memory");
}

}  // namespace

extern "C" {

void* memcpy(void* destination, const void* source, size_t count) {
    CopyUp(destination, source, count);
    return destination;
}

void* memmove(void* destination, const void* source, size_t count) {
    auto* d = static_cast<u8*>(destination);
    auto* s = static_cast<const u8*>(source);
    if (d <= s) {
        CopyUp(d, s, count);
    } else {
        d += count;
        s += count;
        while (count--) *--d = *--s;
    }
    return destination;
}

void* memset(void* destination, int value, size_t count) {
    void* d = destination;
    asm volatile("rep stosb" : "+D"(d), "+c"(count) : "a"(value) : "memory");
    return destination;
}

// The string instruction scans a byte a step, where a loop takes several.
void* memchr(const void* source, int value, size_t count) {
    if (count == 0) return nullptr;
    const void* at = source;
    bool found;
    asm volatile("repne scasb" : "+D"(at), "+c"(count), "=@ccz"(found) : "a"(value) : "memory");
    return found ? const_cast<u8*>(static_cast<const u8*>(at) - 1) : nullptr;
}

int memcmp(const void* a, const void* b, size_t count) {
    auto* x = static_cast<const u8*>(a);
    auto* y = static_cast<const u8*>(b);
    for (; count != 0; --count, ++x, ++y)
        if (*x != *y) return *x < *y ? -1 : 1;
    return 0;
}

// Pure virtual calls cannot happen in a program that builds; end it plainly if one does.
void __cxa_pure_virtual() {
    for (;;) {
    }
}

}
