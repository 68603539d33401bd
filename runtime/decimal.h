#pragma once

#include "runtime/fixed_string.h"
#include "runtime/types.h"

// A number in decimal digits, "-" in front of a negative one.
constexpr u8 DecimalMaxLength = 11;  // "-2147483648"
using DecimalText = FixedString<DecimalMaxLength>;

constexpr DecimalText Decimal(u32 magnitude, bool negative = false) {
    char digits[DecimalMaxLength];
    u8 n = 0;
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    DecimalText text;
    if (negative) text.Append('-');
    while (n > 0) text.Append(digits[--n]);
    return text;
}

constexpr DecimalText Decimal(i32 value) {
    // The magnitude of the most negative value does not fit an i32.
    return value < 0 ? Decimal(u32(-(value + 1)) + 1, true) : Decimal(u32(value));
}
