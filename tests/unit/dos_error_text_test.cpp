/*
 * Checks that DOS error codes become the expected words, and that codes without wording of their
 * own come out as "DOS error" and the decimal number.
 */
#include "runtime/dos_error_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the string from Text and Length, so no terminating zero is needed.
std::string Words(Dos::Error error) {
    DosErrorWords words = DosErrorText(error);
    return std::string(words.Text, words.Length);
}

TEST(DosErrorText, KnownErrorsInWordsOthersByNumber) {
    struct Case {
        Dos::Error error;
        const char* words;
    };
    const Case cases[] = {
        {Dos::FileNotFound, "file not found"},  {Dos::AccessDenied, "access denied"},
        {Dos::NotEnoughMemory, "not enough memory"}, {Dos::DiskFull, "disk full"},
        {Dos::CriticalFailed, "disk error"},    {Dos::Ok, "DOS error 0"},
        {Dos::NoMoreFiles, "DOS error 18"},     {65535, "DOS error 65535"},
    };
    for (const Case& c : cases) EXPECT_EQ(Words(c.error), c.words) << c.error;
}

}  // namespace
