#include "runtime/usage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Usage, AskedForByASlashOrDashQuestionMarkAsAWordOfItsOwn) {
    struct Case {
        const char* tail;
        bool asks;
    };
    const Case cases[] = {
        {" /?", true},      {"/?", true},        {"\t-?", true},     {" /X /? ", true},
        {"", false},        {" ", false},        {" /??", false},    {" a/?", false},
        {" ?", false},      {" /", false},       {" //?", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AsksForUsage(StringRef(c.tail, u16(std::strlen(c.tail)))), c.asks) << '"' << c.tail << '"';
}

}  // namespace
