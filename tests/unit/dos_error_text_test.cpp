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
        {Dos::Error::FileNotFound, "file not found"},  {Dos::Error::AccessDenied, "access denied"},
        {Dos::Error::NotEnoughMemory, "not enough memory"}, {Dos::Error::DiskFull, "disk full"},
        {Dos::Error::CriticalFailed, "disk error"},    {Dos::NoError, "DOS error 0"},
        {Dos::Error::NoMoreFiles, "DOS error 18"},     {Dos::Error(65535), "DOS error 65535"},
    };
    for (const Case& c : cases) EXPECT_EQ(Words(c.error), c.words) << u16(c.error);
}

}  // namespace
