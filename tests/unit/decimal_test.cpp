/*
 * Checks the decimal texts of signed and unsigned 32-bit numbers up to the ends of their ranges,
 * at run time and once at compile time.
 */
#include "runtime/decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/unit/test_support.h"

namespace {

TEST(Decimal, WritesEveryDigitAndASignOnlyForNegativeValues) {
    // INT32_MIN has no positive counterpart in 32 bits, so its digits cannot come from a plain
    // negation.
    const std::pair<int32_t, std::string> signedCases[] = {
        {0, "0"},           {7, "7"},           {10, "10"},           {65535, "65535"},
        {-1, "-1"},         {-10, "-10"},       {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"},
    };
    for (const auto& [value, text] : signedCases) EXPECT_EQ(Str(Decimal(i32(value))), text) << value;
    // 2147483648 has the top bit set and must still get no minus sign.
    const std::pair<uint32_t, std::string> unsignedCases[] = {
        {0u, "0"}, {100000u, "100000"}, {2147483648u, "2147483648"}, {UINT32_MAX, "4294967295"},
    };
    for (const auto& [value, text] : unsignedCases) EXPECT_EQ(Str(Decimal(u32(value))), text) << value;
    static_assert(Decimal(i32(-42)) == StringRef("-42"));
}

}  // namespace
