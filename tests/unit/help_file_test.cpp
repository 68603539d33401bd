/*
 * Feeds help file text from strings to the reader and compares the topics, titles and lines it
 * finds with the expected ones. A source hands the bytes out in limited pieces and can fail at a
 * chosen point, so the same text can be read whole, split at awkward places or broken off. Two
 * helpers run such a source through FindTopic and ListTopics and copy the outcome into standard
 * strings and vectors, because the page and the contents are static objects reused by the next
 * call. Mark lines and the naming of screens by topic number are checked directly, without a
 * source.
 */
#include "shell/help/help_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/help/help_topics.h"
#include "tests/unit/test_support.h"

namespace {

// A file's bytes handed out in chunks of at most chunk bytes; a read error
// after failAfter bytes when set.
class TextSource : public HelpFile::Source {
public:
    TextSource(std::string bytes, u16 chunk, size_t failAfter = std::string::npos)
        : bytes_(std::move(bytes)), chunk_(chunk), failAfter_(failAfter) {}
    Dos::Result<u16> Read(char* buffer, u16 size) override {
        // The check looks at where a read starts, so a read that crosses failAfter still succeeds
        // whole. With chunk 7 and failAfter 8 the reads at 0 and 7 deliver 14 bytes and the third
        // one fails. The default npos is never reached.
        if (at_ >= failAfter_) return Dos::Error::DriveNotReady;
        // The result is at most size, so the cast back to u16 below loses nothing. Once all bytes
        // are handed out the last term is 0, and a count of 0 tells the reader that the file has
        // ended.
        size_t n = std::min<size_t>({size, chunk_, bytes_.size() - at_});
        bytes_.copy(buffer, n, at_);
        at_ += n;
        return u16(n);
    }

private:
    std::string bytes_;
    u16 chunk_;
    size_t failAfter_;
    size_t at_ = 0;
};

struct Result {
    HelpFile::Found Found;
    std::string Title;
    std::vector<std::string> Lines;
};

Result Find(const std::string& file, u16 topic, u16 chunk = 256, size_t failAfter = std::string::npos) {
    TextSource source(file, chunk, failAfter);
    static HelpFile::Page page;
    Result result{HelpFile::FindTopic(source, topic, page), {}, {}};
    // The page is read only after a hit; for the other outcomes Title and Lines stay empty.
    if (result.Found != HelpFile::Found::Topic) return result;
    result.Title = Str(page.Title);
    for (u16 i = 0; i < page.Count; ++i) result.Lines.push_back(Str(page.Lines[i]));
    return result;
}

using V = std::vector<std::string>;
constexpr HelpFile::Found Topic = HelpFile::Found::Topic;
constexpr HelpFile::Found Missing = HelpFile::Found::Missing;
constexpr HelpFile::Found Damaged = HelpFile::Found::Damaged;

// Topic 20 has one blank line between its text lines, which must stay, and two before the next
// mark, which must go. The last line has no line end on purpose.
const std::string ThreeTopics = "@1 One\r\nfirst\r\n@20 Source File\r\n  text\r\n\r\nmore\r\n\r\n\r\n@30 Edit\r\nlast";

// The parameter is the chunk size. 1 splits each CR LF pair and each mark, while 256 exceeds the
// 66 bytes of ThreeTopics.
class ChunkTest : public ::testing::TestWithParam<u16> {};

}  // namespace

TEST_P(ChunkTest, FindsATopicBetweenOthersWithoutItsTrailingBlankLinesWhereverTheChunksEnd) {
    Result r = Find(ThreeTopics, 20, GetParam());
    EXPECT_EQ(r.Found, Topic);
    EXPECT_EQ(r.Title, "Source File");
    EXPECT_EQ(r.Lines, (V{"  text", "", "more"}));
    Result last = Find(ThreeTopics, 30, GetParam());
    EXPECT_EQ(last.Lines, (V{"last"})) << "the last line needs no line end";
}
INSTANTIATE_TEST_SUITE_P(Chunks, ChunkTest, ::testing::Values(1, 2, 7, 256));

TEST(HelpFile, LfAloneEndsALineAsCrLfDoes) {
    Result r = Find("@1 A\nx\ny\n@2 B\n", 1);
    EXPECT_EQ(r.Found, Topic);
    EXPECT_EQ(r.Lines, (V{"x", "y"}));
}

TEST(HelpFile, TellsAMissingTopicFromADamagedFile) {
    struct Case {
        const char* Name;
        std::string File;
        u16 Topic;
        HelpFile::Found Expected;
    };
    // One column too many and exactly the limit, so the cases below fix the boundary from both
    // sides.
    const std::string wide(HelpFile::TextColumns + 1, 'w');
    const std::string full(HelpFile::TextColumns, 'w');
    // The outcome depends on how far the search has to read. A line that is too wide damages the
    // file when it stands before or inside the wanted topic, but goes unnoticed after the mark
    // that ends it. A file without any mark is Damaged, not Missing.
    const Case cases[] = {
        {"a sound file without the topic", ThreeTopics, 21, Missing},
        {"a topic number only inside a line", "@1 A\nsee @21 there\n", 21, Missing},
        {"an empty file", "", 1, Damaged},
        {"text before the first mark", "not help\n@1 A\nx\n", 1, Damaged},
        {"a line one wider than the window before the topic", "@1 A\n" + wide + "\n@2 B\nx\n", 2, Damaged},
        {"a line one wider than the window in the topic", "@1 A\n" + wide + "\n", 1, Damaged},
        {"a line as wide as the window", "@1 A\n" + full + "\n", 1, Topic},
        {"a wide line after the topic is never read", "@1 A\nx\n@2 B\n" + wide + "\n", 1, Topic},
    };
    for (const Case& c : cases) EXPECT_EQ(Find(c.File, c.Topic).Found, c.Expected) << c.Name;
}

TEST(HelpFile, AReadErrorMakesTheFileDamaged) {
    // Chunks of 4 deliver twelve bytes, up to "firs" in the first topic, and then the read fails
    // before the mark of topic 20 is seen. In the second call the very first read fails.
    EXPECT_EQ(Find(ThreeTopics, 20, 4, 12).Found, Damaged);
    EXPECT_EQ(Find(ThreeTopics, 1, 4, 0).Found, Damaged);
}

TEST(HelpFile, KeepsTheFirstLinesOfATopicTooLongForThePage) {
    std::string file = "@5 Long\n";
    // Writes one line more than the page holds. Counting from 1 makes the number in the last kept
    // line equal to MaxLines.
    for (u16 i = 1; i <= HelpFile::MaxLines + 1; ++i) file += "line " + std::to_string(i) + "\n";
    Result r = Find(file, 5);
    EXPECT_EQ(r.Found, Topic);
    ASSERT_EQ(r.Lines.size(), size_t(HelpFile::MaxLines));
    EXPECT_EQ(r.Lines.back(), "line " + std::to_string(HelpFile::MaxLines));
}

TEST(HelpFile, AMarkWithoutATitleGivesAnEmptyTitle) {
    for (const std::string file : {"@21\nx\n", "@21 \nx\n"}) {
        Result r = Find(file, 21);
        EXPECT_EQ(r.Found, Topic) << Printable(file);
        EXPECT_EQ(r.Title, "") << Printable(file);
    }
}

TEST(HelpFile, ReadsMarkLines) {
    struct Case {
        const char* Line;
        bool Mark;
        u16 Topic;
        const char* Title;
    };
    // Topic numbers run from 0 to 65534, and 65535 is refused. Larger numbers must be refused too,
    // not wrapped: 99999 would become 34463 in sixteen bits. One space after the digits is a
    // separator and is dropped; a second one belongs to the title, and without a space the title
    // starts right after the digits.
    const Case cases[] = {
        {"@1 Source Dir", true, 1, "Source Dir"},
        {"@0", true, 0, ""},
        {"@12title", true, 12, "title"},
        {"@12  two", true, 12, " two"},
        {"@65534 Last", true, 65534, "Last"},
        {"@65535 None", false, 0, ""},
        {"@99999", false, 0, ""},
        {"@123456789012 Long", false, 0, ""},
        {"@", false, 0, ""},
        {"@ 1", false, 0, ""},
        {"@x", false, 0, ""},
        {"1 One", false, 0, ""},
    };
    for (const Case& c : cases) {
        u16 topic = 0;
        StringRef title;
        std::string line = c.Line;
        ASSERT_EQ(HelpFile::ParseMark(Ref(line), topic, title), c.Mark) << c.Line;
        // For a refused line nothing is asked of topic and title.
        if (!c.Mark) continue;
        EXPECT_EQ(topic, c.Topic) << c.Line;
        EXPECT_EQ(Str(title), c.Title) << c.Line;
    }
}

TEST(HelpTopic, NamesTheScreenOfEachTopicRange) {
    struct Case {
        u16 Topic;
        const char* Screen;
    };
    // Both ranges are probed at their first and last number and one past the end, where the name
    // must be empty again.
    const Case cases[] = {
        {0, ""},
        {HelpTopic::SetupFirst, "Setup"},
        {HelpTopic::SetupLast, "Setup"},
        {HelpTopic::SetupLast + 1, ""},
        {HelpTopic::SourceFile, "Source File"},
        {HelpTopic::DirectoryList, "Directory List"},
        {HelpTopic::Messages, "Messages Window"},
        {HelpTopic::RecentFiles, "Recent Files"},
        {HelpTopic::MenuFirst - 1, ""},
        {HelpTopic::MenuFirst, "Main Menu"},
        {HelpTopic::MenuLast, "Main Menu"},
        {HelpTopic::MenuLast + 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Str(HelpTopic::ScreenOf(c.Topic)), c.Screen) << c.Topic;
}

namespace {

struct Listed {
    HelpFile::Found Found;
    std::vector<u16> Topics;
    std::vector<std::string> Titles;
};

Listed List(const std::string& file, size_t failAfter = std::string::npos) {
    // Chunks of 7 end inside marks and line ends: the first read of "@30 Edit" stops after "@30
    // Edi".
    TextSource source(file, 7, failAfter);
    static HelpFile::Contents contents;
    Listed listed{HelpFile::ListTopics(source, contents), {}, {}};
    // The entries are copied whatever the outcome was; the tests of damaged files look at Found
    // alone.
    for (u16 i = 0; i < contents.Count; ++i) {
        listed.Topics.push_back(contents.Topics[i]);
        listed.Titles.push_back(Str(contents.Titles[i]));
    }
    return listed;
}

TEST(HelpContents, EveryMarkInTheFilesOrderWithItsTitle) {
    Listed listed = List("@30 Edit\r\nRuns the editor.\r\n@line that is no mark\r\n@1\r\n\r\n@22 Messages Window\n");
    EXPECT_EQ(listed.Found, HelpFile::Found::Topic);
    EXPECT_EQ(listed.Topics, (std::vector<u16>{30, 1, 22}));
    EXPECT_EQ(listed.Titles, (std::vector<std::string>{"Edit", "", "Messages Window"})) << "a mark may give no title";
}

TEST(HelpContents, TheLimitsAndTheDamagedFiles) {
    std::string many;
    // Three marks more than are kept. They count from 0, so the last kept title carries
    // ContentsMax - 1.
    for (int i = 0; i < HelpFile::ContentsMax + 3; ++i) many += "@" + std::to_string(i) + " T" + std::to_string(i) + "\r\n";
    Listed listed = List(many);
    EXPECT_EQ(listed.Topics.size(), size_t(HelpFile::ContentsMax)) << "the topics past the most kept are left out";
    EXPECT_EQ(listed.Titles.back(), "T" + std::to_string(HelpFile::ContentsMax - 1));
    std::string longTitle(HelpFile::ContentsTitleMax + 5, 't');
    EXPECT_EQ(List("@1 " + longTitle + "\r\n").Titles[0], longTitle.substr(0, HelpFile::ContentsTitleMax));
    EXPECT_EQ(List("no mark first\r\n@1 A\r\n").Found, HelpFile::Found::Damaged);
    EXPECT_EQ(List("@1 A\r\n" + std::string(HelpFile::TextColumns + 1, 'x') + "\r\n").Found, HelpFile::Found::Damaged);
    // Two reads deliver 14 of the 18 bytes, up to the "@2" of the second mark, before the error. A
    // first topic that was already read does not save the result.
    EXPECT_EQ(List("@1 A\r\ntext\r\n@2 B\r\n", 8).Found, HelpFile::Found::Damaged) << "a read error";
    EXPECT_EQ(List("").Found, HelpFile::Found::Damaged);
}

}  // namespace
