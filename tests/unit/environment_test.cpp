/*
 * Checks reading, editing and measuring of a DOS environment block: zero-terminated NAME=value
 * entries, one more zero that ends the list, then the count word and program path held in Tail.
 * The tests write a block as a string image, Block copies it into a buffer whose spare bytes are
 * '#', and the functions get that buffer with its size. The last test covers DescribeEnvBlock,
 * which decides from the memory control block whether there is an environment to work on.
 */
#include "runtime/environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/test_support.h"

namespace {

using namespace std::string_literals;

// What DOS 3+ puts behind the entries: a count word and the program's path.
const std::string Tail = "\x01\x00"s + "C:\\DUVSHELL.EXE\0"s;

// A block of size bytes: the image, then filler that must survive edits.
std::vector<char> Block(const std::string& image, size_t size) {
    // size must be at least image.size(), since the copy does not check the room.
    std::vector<char> block(size, '#');
    std::copy(image.begin(), image.end(), block.begin());
    return block;
}

// The block is exactly as long as the image, so a search gets no filler behind it and has to stop
// at the given size.
std::string Lookup(const std::string& image, const std::string& name) {
    std::vector<char> block = Block(image, image.size());
    String255 value = EnvLookup(block.data(), uint16_t(block.size()), Ref(name));
    return std::string(value.Text, value.Length);
}

TEST(EnvLookup, FindsTheEntryThatStartsWithTheUpperCasedNameAndEquals) {
    // PATHEXT stands before PATH, so a match on the leading letters alone would return ".X" for
    // "PATH". "PAT" must find nothing for the same reason, and the program path in the tail must
    // not be taken for an entry.
    const std::string env = "COMSPEC=C:\\COMMAND.COM\0PATHEXT=.X\0PATH=C:\\DOS;C:\\BIN\0EMPTY=\0\0"s + Tail;
    struct Case {
        std::string name;
        std::string value;
    };
    const Case cases[] = {
        {"PATH", "C:\\DOS;C:\\BIN"}, {"path", "C:\\DOS;C:\\BIN"}, {"PaTh", "C:\\DOS;C:\\BIN"},
        {"PATHEXT", ".X"},           {"PAT", ""},                 {"COMSPEC", "C:\\COMMAND.COM"},
        {"EMPTY", ""},               {"MISSING", ""},             {"", ""},
        {"C:\\DUVSHELL.EXE", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Lookup(env, c.name), c.value) << "name \"" << c.name << "\"";
}

TEST(EnvLookup, FindsEntriesWithLowerCaseNamesAndCutsLongValuesTo255) {
    const std::string value(300, 'v');
    const std::string env = "path=lower\0LONG="s + value + "\0\0"s;
    EXPECT_EQ(Lookup(env, "PATH"), "lower");
    EXPECT_EQ(Lookup(env, "Path"), "lower");
    EXPECT_EQ(Lookup(env, "LONG"), value.substr(0, 255));
}

TEST(EnvLookup, GivesNothingForABlockWithoutItsFinalZero) {
    // Without a zero the entry itself is open; with one zero the entry ends but the list does not.
    // Both give an empty value although the name is there, and so does a block of size 0.
    EXPECT_EQ(Lookup("PATH=C:\\DOS"s, "PATH"), "");
    EXPECT_EQ(Lookup("PATH=C:\\DOS\0"s, "PATH"), "");
    EXPECT_EQ(Lookup(""s, "PATH"), "");
}

// One edit of a block: size is both the length of the buffer and the limit passed to EnvAssign, so
// the bytes beyond the image are the room to grow.
struct AssignCase {
    const char* what;
    std::string before;
    size_t size;
    std::string name;
    std::string value;
    bool result;
    std::string after;  // the image; the rest of the block keeps its filler
};

TEST(EnvAssign, ReplacesAddsAndRemovesEntries) {
    const std::string three = "A=1\0PATH=C:\\DOS\0Z=26\0\0"s;
    // An empty value removes the entry, and removing one that is not there succeeds without a
    // change. Names are stored in upper case ("new" becomes "NEW") and new entries go behind the
    // last one. An empty list may start as one zero or two; after the last entry is removed it is
    // written as two. In the rows with Tail, the tail has to move along with the end of the
    // entries.
    const AssignCase cases[] = {
        {"replace in place, longer", three + Tail, 64, "PATH", "C:\\DOS;C:\\BIN",
         true, "A=1\0PATH=C:\\DOS;C:\\BIN\0Z=26\0\0"s + Tail},
        {"replace in place, shorter", three + Tail, 64, "path", "X",
         true, "A=1\0PATH=X\0Z=26\0\0"s + Tail},
        {"replace the first entry", three, 40, "A", "one", true, "A=one\0PATH=C:\\DOS\0Z=26\0\0"s},
        {"remove the last entry", three, 40, "Z", "", true, "A=1\0PATH=C:\\DOS\0\0"s},
        {"add at the end", three + Tail, 64, "new", "v", true, "A=1\0PATH=C:\\DOS\0Z=26\0NEW=v\0\0"s + Tail},
        {"remove", three + Tail, 64, "PATH", "", true, "A=1\0Z=26\0\0"s + Tail},
        {"remove a missing entry", three, 40, "NONE", "", true, three},
        {"remove the only entry", "PATH=X\0\0"s + Tail, 40, "PATH", "", true, "\0\0"s + Tail},
        {"add to an empty block", "\0\0"s + Tail, 40, "PATH", "X", true, "PATH=X\0\0"s + Tail},
        {"add to a one-zero empty block", "\0"s + Tail, 40, "PATH", "X", true, "PATH=X\0\0"s + Tail},
        {"value with blanks and =", three, 40, "A", " = ", true, "A= = \0PATH=C:\\DOS\0Z=26\0\0"s},
        {"lower-case entry replaced", "path=x\0\0"s, 30, "PATH", "Y", true, "PATH=Y\0\0"s},
        {"mixed-case entry removed", "A=1\0Path=x\0\0"s, 30, "PATH", "", true, "A=1\0\0"s},
    };
    for (const AssignCase& c : cases) {
        std::vector<char> block = Block(c.before, c.size);
        bool result = EnvAssign(block.data(), uint16_t(c.size), Ref(c.name), Ref(c.value));
        // Takes only as many bytes as the expected image has; what lies behind it is not compared.
        std::string image(block.data(), c.after.size());
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(Printable(image), Printable(c.after)) << c.what;
    }
}

TEST(EnvAssign, RefusesAsAWholeWhenTheResultDoesNotFit) {
    const std::string env = "A=1\0PATH=C:\\DOS\0\0"s + Tail;  // 17 bytes of entries and the final zero
    // The 17 bytes plus the 18 of Tail make 35.
    const size_t exact = env.size();
    struct Case {
        const char* what;
        size_t size;
        std::string name;
        std::string value;
        bool result;
    };
    // "C:\DOSX" is one byte longer than the old value and needs 36, which is exact + 1; "C:\DOSXY"
    // needs 37 and is refused. A new "B=2" takes four bytes with its zero, "B=22" five. In the
    // last row the block ends right behind the tail, so growing by one byte would push the path's
    // closing zero out.
    const Case cases[] = {
        {"grows into the last byte", exact + 1, "PATH", "C:\\DOSX", true},
        {"grows one past the end", exact + 1, "PATH", "C:\\DOSXY", false},
        {"add exactly fits", exact + 4, "B", "2", true},
        {"add one too many", exact + 4, "B", "22", false},
        {"the tail counts", exact, "PATH", "C:\\DOSX", false},
    };
    for (const Case& c : cases) {
        std::vector<char> block = Block(env, std::max(c.size, exact));
        std::vector<char> before = block;
        bool result = EnvAssign(block.data(), uint16_t(c.size), Ref(c.name), Ref(c.value));
        EXPECT_EQ(result, c.result) << c.what;
        if (!result) {
            EXPECT_EQ(block, before) << c.what << ": a refused change must leave the block as it was";
        }
    }
}

TEST(EnvAssign, RefusesMalformedBlocksAndNames) {
    struct Case {
        const char* what;
        std::string before;
        std::string name;
        std::string value;
    };
    // A name with "=" would read back differently: "A=B" set to "X" gives "A=B=X", which is A with
    // the value "B=X". A zero inside a name or value would end the entry early.
    const Case cases[] = {
        {"no final zero", "PATH=C:\\DOS\0"s, "PATH", "X"},
        {"no zero at all", "PATH=C:\\DOS"s, "PATH", "X"},
        {"empty name", "A=1\0\0"s, "", "X"},
        {"name with =", "A=1\0\0"s, "A=B", "X"},
        {"name with a zero", "A=1\0\0"s, "A\0B"s, "X"},
        {"value with a zero", "A=1\0\0"s, "A", "X\0Y"s},
    };
    for (const Case& c : cases) {
        // With 32 spare bytes, a refusal here cannot come from a lack of room.
        std::vector<char> block = Block(c.before, c.before.size() + 32);
        std::vector<char> before = block;
        EXPECT_FALSE(EnvAssign(block.data(), uint16_t(block.size()), Ref(c.name), Ref(c.value))) << c.what;
        EXPECT_EQ(block, before) << c.what;
    }
}

TEST(EnvAssign, AValueOf255CharactersIsStoredWhole) {
    const std::string value(255, 'p');
    std::vector<char> block = Block("\0\0"s + Tail, 400);
    ASSERT_TRUE(EnvAssign(block.data(), 400, StringRef("PATH"), Ref(value)));
    String255 read = EnvLookup(block.data(), 400, StringRef("PATH"));
    EXPECT_EQ(std::string(read.Text, read.Length), value);
    // Skips "PATH=" (5), the value (255), its zero and the final zero, so the tail must start at
    // offset 262.
    EXPECT_EQ(std::string(block.data() + 5 + 255 + 2, Tail.size()), Tail);
}

// Fields not given here are zero. DOS marks a block that has others after it with 'M' and the last
// one with 'Z'.
Dos::MemoryControlBlock Mcb(uint8_t mark, uint16_t owner, uint16_t paragraphs) {
    Dos::MemoryControlBlock mcb{};
    mcb.Mark = mark;
    mcb.Owner = owner;
    mcb.Paragraphs = paragraphs;
    return mcb;
}

// What is in use decides whether the block has room for a longer PATH.
TEST(EnvUsedSize, CountsEntriesTheirFinalZeroAndTheProgramNameTail) {
    struct Case {
        const char* what;
        std::string image;
        size_t size;
        uint16_t used;
    };
    const std::string entries = "PATH=Z:\\\0COMSPEC=Z:\\COMMAND.COM\0\0"s;
    // The entries take 9 + 23 + 1 = 33 bytes and the tail 18, so the first row uses 51 of 160. A
    // count word of 0 means no tail and is not counted itself. A block without a final zero counts
    // as full, which leaves no room to grow.
    const Case cases[] = {
        {"entries and tail", entries + Tail, 160, uint16_t(entries.size() + Tail.size())},
        {"entries only", entries + "\0\0"s, 160, uint16_t(entries.size())},
        {"no entries", "\0\0"s + Tail, 64, uint16_t(2 + Tail.size())},
        {"no final zero", std::string(32, 'A'), 32, 32},
    };
    for (const Case& c : cases) {
        std::vector<char> block = Block(c.image, c.size);
        EXPECT_EQ(EnvUsedSize(block.data(), uint16_t(block.size())), c.used) << c.what;
    }
}

TEST(EnvProgramName, IsTheFirstStringOfTheTail) {
    const std::string entries = "PATH=Z:\\\0\0"s;
    // The path is given only if the list ends, the count is not 0 and the path has its own closing
    // zero. The last two rows rely on the '#' filler: a zero there would end "C:\CUT" or the PATH
    // entry.
    const std::pair<std::string, std::string> cases[] = {
        {entries + Tail, "C:\\DUVSHELL.EXE"},
        {"\0\0"s + Tail, "C:\\DUVSHELL.EXE"},
        {entries + "\0\0"s, ""},                          // a count of 0: no tail
        {entries + "\x01\x00"s + "C:\\CUT", ""},        // the name never ends
        {"PATH=Z:\\"s, ""},                              // no final zero
    };
    for (const auto& [image, name] : cases) {
        std::vector<char> block = Block(image, image.size() + 4);  // filler, never a zero
        String255 found = EnvProgramName(block.data(), uint16_t(block.size()));
        EXPECT_EQ(Str(found), name) << Printable(image);
    }
}

TEST(DescribeEnvBlock, AcceptsOnlyAMiddleBlockOwnedByTheProgram) {
    constexpr uint16_t Psp = 0x1234;
    struct Case {
        const char* what;
        uint16_t segment;
        Dos::MemoryControlBlock mcb;
        uint16_t expectSegment;
        uint16_t expectSize;
    };
    // Sizes are in paragraphs of 16 bytes: 10 give 160 and 2048 give 32768, the largest accepted.
    // Each refusal gives segment 0 and size 0, and each of those rows differs from an accepted one
    // in a single respect.
    const Case cases[] = {
        {"ours", 0x1200, Mcb('M', Psp, 10), 0x1200, 160},
        {"largest DOS makes", 0x1200, Mcb('M', Psp, 2048), 0x1200, 32768},
        {"last block", 0x1200, Mcb('Z', Psp, 10), 0, 0},
        {"no mark", 0x1200, Mcb(0, Psp, 10), 0, 0},
        {"someone else's", 0x1200, Mcb('M', 0x0008, 10), 0, 0},
        {"no environment", 0, Mcb('M', Psp, 10), 0, 0},
        {"empty block", 0x1200, Mcb('M', Psp, 0), 0, 0},
        {"larger than DOS makes", 0x1200, Mcb('M', Psp, 2049), 0, 0},
    };
    for (const Case& c : cases) {
        ShellEnv env = DescribeEnvBlock(Psp, c.segment, c.mcb);
        EXPECT_EQ(env.Segment, c.expectSegment) << c.what;
        EXPECT_EQ(env.Size, c.expectSize) << c.what;
    }
}

}  // namespace
