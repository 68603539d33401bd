#include "toolkit/dir_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/dos.h"
#include "runtime/heap.h"
#include "runtime/runtime.h"
#include "tests/host/dir_entries_host.h"
#include "tests/host/dir_source_host.h"
#include "tests/host/host_machine.h"
#include "tests/unit/test_support.h"
#include "toolkit/keys.h"
#include "toolkit/toolkit.h"

namespace {

using HostDirSource::Item;

// Every role the list draws with its own colour attribute; all the others one
// more, so that drawing with a wrong role shows.
constexpr uint8_t Text = 0x40, Border = 0x42, Title = 0x43, Shadow = 0x44, Highlight = 0x54, Alternate = 0x57,
                  AlternateHighlight = 0x58, Other = 0x4F;
constexpr ColourPair OtherPair = {Other, 0x07};
// Designated initialisers must follow the order in which ColourSet declares its members, so a new
// role goes in at its declared place.
constexpr ColourSet Colours = {
    .WindowText = {Text, 0x07},
    .FieldControl = OtherPair,
    .Border = {Border, 0x07},
    .Title = {Title, 0x07},
    .Shadow = {Shadow, 0x07},
    .SpareAfterShadow = OtherPair,
    .Prompt = OtherPair,
    .PromptCurrent = OtherPair,
    .PromptProtected = OtherPair,
    .FieldText = OtherPair,
    .FieldCurrent = OtherPair,
    .FieldProtected = OtherPair,
    .SpareAfterFields = {OtherPair, OtherPair, OtherPair, OtherPair, OtherPair},
    .Bracket = OtherPair,
    .BracketCurrent = OtherPair,
    .BracketProtected = OtherPair,
    .ItemHighlight = {Highlight, 0x07},
    .ItemDisabled = OtherPair,
    .ItemLetter = OtherPair,
    .ItemAlternate = {Alternate, 0x07},
    .ItemAlternateHighlight = {AlternateHighlight, 0x07},
    .SpareAfterItems = {OtherPair, OtherPair, OtherPair, OtherPair, OtherPair, OtherPair},
};

// The shell's list: columns 8 to 72, rows 9 to 21.
constexpr int Left = 8, Top = 9, Right = 72, Bottom = 21;
// Columns 8 to 72 are 65 wide: four cells of 15 and 5 columns left over at the right.
constexpr int CellsPerRow = 4;

constexpr Dos::Attribute File = Dos::Attribute::Archive;
constexpr Dos::Attribute Dir = Dos::Attribute::Directory;

std::vector<Item> Files(const std::vector<std::string>& names) {
    std::vector<Item> items;
    for (const std::string& n : names) items.push_back({n, File});
    return items;
}

std::string Row(int row) { return HostMachine::Text(row); }

// The frame's top line, columns 7 to 73, with header centred in it.
std::string TopLine(const std::string& header) {
    // When the rest is odd, the extra line character goes to the right: the 8 characters of "
    // C:\*.* " leave 57, 28 before and 29 behind.
    size_t inner = size_t(Right - Left + 1), before = (inner - header.size()) / 2;
    return "\xD5" + std::string(before, '\xCD') + header + std::string(inner - header.size() - before, '\xCD') + "\xB8";
}
// Left - 2 is the string index of column 7; 67 characters reach column 73, so both corners are
// included.
std::string FrameTop() { return Row(Top - 1).substr(Left - 2, size_t(Right - Left + 3)); }

// The 15 columns of cell k (0 to 3) of window row r (1 to 13).
std::string CellText(int r, int k) { return Row(Top + r - 1).substr(size_t(Left - 1 + 15 * k), 15); }
// Samples only the first column of the cell, which is enough to find the highlight.
uint8_t CellAttr(int r, int k) { return HostMachine::AttrAt(Top + r - 1, Left + 15 * k); }

class DirListTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostMachine::Reset();
        ToolkitStartup();
        HostDirSource::Reset();
        HostDirEntries::SetRoom(HostDirEntries::Plenty);
        Runtime::BreakPending = 0;
    }
    void TearDown() override {
        HostMachine::OnKeyRead(nullptr);
        list.Dispose();
        HostDirEntries::SetRoom(HostDirEntries::Plenty);
    }

    // The list as the source-file picker sets it up.
    WindowStatus Create(u16 memoryLimit = 0xFFFF) {
        WindowStatus status = list.Init(Left, Top, Right, Bottom, Colours, WindowOption::Framed, memoryLimit);
        // A list whose Init failed gets no further settings.
        if (status != WindowStatus::Ok) return status;
        list.AddDropShadow();
        list.AddPathTitle();
        list.SetOrder(DirOrder::ByName);
        list.SetFilter("*.*", Dos::Attribute::Any);
        list.EnableLetterJump();
        return status;
    }

    // The keys must end with one that ends the list, unless the Run fails before reading any.
    // Leftover keys are reported, since the next Run would read them.
    Command Run(const std::vector<uint16_t>& keys) {
        HostMachine::PushKeys(keys);
        list.Run();
        EXPECT_EQ(HostMachine::KeysLeft(), 0u) << "keys left over";
        return list.LastCommand();
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // The names of directories come with a trailing backslash.
        for (u16 i = 0; i < list.EntryCount(); ++i) names.push_back(Str(list.EntryName(i)));
        return names;
    }

    std::string HighlightedName() const { return Str(list.EntryName(list.Highlighted())); }

    DirList list;
};

TEST_F(DirListTest, CellsFillRowByRowInTheColoursOfTheirKind) {
    HostDirSource::SetCurrentDirectory("C:\\WORK");
    HostDirSource::AddDirectory("C:\\WORK", {{".", Dir}, {"..", Dir}, {"SUB", Dir}, {"A.TXT", File},
                                             {"B.TXT", File}, {"C.TXT", File}, {"D.TXT", File}});
    ASSERT_EQ(Create(), WindowStatus::Ok);
    // Moves the highlight off the parent, so that its cell shows the plain directory colour.
    ASSERT_EQ(Run({Key::Right, Key::Escape}), Command::Escape);

    struct Expected {
        int row, cell;
        std::string text;
        uint8_t attr;
    };
    const Expected cells[] = {
        {1, 0, " ..\\           ", Alternate},  {1, 1, " A.TXT         ", Highlight},
        {1, 2, " B.TXT         ", Text},       {1, 3, " C.TXT         ", Text},
        {2, 0, " D.TXT         ", Text},       {2, 1, " SUB\\          ", Alternate},
        {2, 2, std::string(15, ' '), Text}, {13, 3, std::string(15, ' '), Text},
    };
    for (const Expected& e : cells) {
        SCOPED_TRACE("row " + std::to_string(e.row) + " cell " + std::to_string(e.cell));
        EXPECT_EQ(CellText(e.row, e.cell), e.text);
        std::vector<uint8_t> attrs;
        for (int c = 0; c < 15; ++c) attrs.push_back(HostMachine::AttrAt(Top + e.row - 1, Left + 15 * e.cell + c));
        EXPECT_EQ(attrs, std::vector<uint8_t>(15, e.attr));
    }
    // The strip beyond the fourth cell must be blank and have the text colour.
    for (int row = Top; row <= Bottom; ++row) {
        EXPECT_EQ(Row(row).substr(67, 5), "     ") << "columns 68 to 72 of row " << row;
        EXPECT_EQ(HostMachine::AttrAt(row, 70), Text) << row;
    }

    EXPECT_EQ(FrameTop(), TopLine(" C:\\WORK\\*.* "));
    // The 13 characters of the header start at column 8 + 26 = 34, so column 35 lies in it and
    // column 20 on the line.
    EXPECT_EQ(HostMachine::AttrAt(Top - 1, 35), Title);
    EXPECT_EQ(HostMachine::AttrAt(Top - 1, 20), Border);
    EXPECT_EQ(HostMachine::AttrAt(Bottom + 2, 74), Shadow);

    // The highlight still stands on A.TXT from the Run before, so one Left brings it back to the
    // parent.
    ASSERT_EQ(Run({Key::Left, Key::Escape}), Command::Escape);
    EXPECT_EQ(CellAttr(1, 0), AlternateHighlight) << "a highlighted directory";
    EXPECT_EQ(CellAttr(1, 1), Text);
}

// Directory, backslash and mask are joined, and a root brings its own backslash. "C:\TOOLSX\*.*"
// has 13 characters, one too many: its first two, three dots and its last seven, "LSX\*.*", make
// 12. A blank on each side fills the 14 of the result.
TEST(DirListHeaderTest, TextsOfMoreThanTwelveCharactersKeepTwoAndSeven) {
    struct Case {
        const char* directory;
        const char* mask;
        const char* header;
    };
    const Case cases[] = {
        {"C:\\", "*.*", " C:\\*.* "},
        {"C:\\TOOLS", "*.*", " C:\\TOOLS\\*.* "},  // twelve: in full
        {"C:\\TOOLSX", "*.*", " C:...LSX\\*.* "},
        {"C:\\TOOLS\\SUB", "*.*", " C:...SUB\\*.* "},
        {"D:\\A\\B", "*.PAS", " D:\\A\\B\\*.PAS "},
        {"D:\\A\\BC", "*.PAS", " D:...C\\*.PAS "},
        {"C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\H", "SOMENAME.EXT",
         " C:...AME.EXT "},
    };
    for (const Case& c : cases) {
        FixedString<14> header = DirListHeader(StringRef::FromZeroTerminated(c.directory),
                                               StringRef::FromZeroTerminated(c.mask));
        EXPECT_EQ(Str(header), c.header) << c.directory << " with " << c.mask;
    }
}

TEST_F(DirListTest, HeaderFollowsTheDirectoryAndTheFrameUnderALongerOneComesBack) {
    HostDirSource::AddDirectory("C:\\", {{"TOOLS", Dir}});
    HostDirSource::AddDirectory("C:\\TOOLS", Files({"X.C"}));
    ASSERT_EQ(Create(), WindowStatus::Ok);
    std::string rootFrame;
    // Taken at the first key wait, when the root listing is already drawn.
    HostMachine::OnKeyRead([&] {
        if (rootFrame.empty()) rootFrame = FrameTop();
    });
    ASSERT_EQ(Run({Key::Enter, Key::Escape}), Command::Escape);
    EXPECT_EQ(rootFrame, TopLine(" C:\\*.* "));
    EXPECT_EQ(FrameTop(), TopLine(" C:\\TOOLS\\*.* "));
    ASSERT_EQ(Run({Key::Enter, Key::Escape}), Command::Escape);
    EXPECT_EQ(FrameTop(), rootFrame) << "back in the root";
    // The 14 characters of the longer header began at column 33, those of the root header begin
    // only at column 36, so the frame line must have been drawn again in between.
    EXPECT_EQ(HostMachine::AttrAt(Top - 1, 33), Border) << "where the longer header began";
}

TEST_F(DirListTest, SortsAllEntriesTogetherInByteOrderOfTheNamesWithoutTheBackslash) {
    HostDirSource::AddDirectory("C:\\SRC", {{"..", Dir}, {"zeta.c", File}, {"_UNDER", File}, {"FOO", Dir},
                                            {"FOO.C", File}, {"$DOLLAR", File}, {"9LIVES", Dir}, {"ALPHA", File},
                                            {"A", Dir}, {"\x8EPFEL", File}});
    HostDirSource::SetCurrentDirectory("C:\\SRC");
    ASSERT_EQ(Create(), WindowStatus::Ok);
    ASSERT_EQ(Run({Key::Escape}), Command::Escape);
    // ZETA.C stands before _UNDER because it is sorted in capitals: Z is 0x5A, the underscore
    // 0x5F, and a small z would be 0x7A. The name beginning with 0x8E comes last, so bytes compare
    // as unsigned.
    EXPECT_EQ(Names(), (std::vector<std::string>{"$DOLLAR", "..\\", "9LIVES\\", "A\\", "ALPHA", "FOO\\", "FOO.C",
                                                 "ZETA.C", "_UNDER", "\x8EPFEL"}));
}

// The names where a directory's backslash would sort it elsewhere ('\' comes
// after '.', the digits and the capitals, before '_'), read in every order.
TEST_F(DirListTest, EveryReadingOrderSortsByTheNamesWithoutTheBackslash) {
    std::vector<Item> items = {{"A", Dir}, {"A.B", Dir}, {"A0", Dir}, {"A.C", File}, {"AB", File}, {"A_", File}};
    // With its backslash, 0x5C, the directory A would come behind AB, whose B is 0x42; without it,
    // the shorter name comes first.
    const std::vector<std::string> sorted = {"A\\", "A.B\\", "A.C", "A0\\", "AB", "A_"};
    // Must start in ascending order, or next_permutation would stop before it has gone through all
    // 720 orders.
    std::vector<size_t> order = {0, 1, 2, 3, 4, 5};
    do {
        std::vector<Item> read;
        std::string readOrder;
        for (size_t i : order) {
            read.push_back(items[i]);
            readOrder += items[i].Name + " ";
        }
        HostDirSource::Reset();
        HostDirSource::AddDirectory("C:\\", read);
        ASSERT_EQ(Create(), WindowStatus::Ok);
        ASSERT_EQ(Run({Key::Escape}), Command::Escape);
        ASSERT_EQ(Names(), sorted) << "read as " << readOrder;
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(DirListTest, UnsortedListKeepsTheSearchOrderAfterTheParent) {
    HostDirSource::AddDirectory("C:\\SRC", {{"B", File}, {"..", Dir}, {"A", Dir}, {"C", File}});
    HostDirSource::SetCurrentDirectory("C:\\SRC");
    // Not through Create(), which would set the order by name. The parent still moves to the
    // front, although the search gives it second.
    ASSERT_EQ(list.Init(Left, Top, Right, Bottom, Colours, WindowOption::Framed, 0xFFFF), WindowStatus::Ok);
    ASSERT_EQ(Run({Key::Escape}), Command::Escape);
    EXPECT_EQ(Names(), (std::vector<std::string>{"..\\", "B", "A\\", "C"}));
}

// The name becomes part of the test name in googletest, so it must be unique and made of letters
// and digits.
struct ListingCase {
    const char* name;
    std::string directory;
    std::vector<Item> items;
    std::vector<std::string> names;
};
class ListingTest : public DirListTest, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(ListingTest, ParentBelowARootOnlyAndNoCurrentDirectoryOrVolumeLabel) {
    const ListingCase& c = GetParam();
    SCOPED_TRACE(c.directory + " listing " + std::to_string(c.items.size()) + " items");
    HostDirSource::SetCurrentDirectory(c.directory);
    HostDirSource::AddDirectory(c.directory, c.items);
    ASSERT_EQ(Create(), WindowStatus::Ok);
    EXPECT_EQ(Run({Key::Escape}), Command::Escape);
    EXPECT_EQ(Names(), c.names);
}

INSTANTIATE_TEST_SUITE_P(
    DirListTest, ListingTest,
    ::testing::Values(
        ListingCase{"RootWithAParentAndAVolumeLabel", "C:\\",
                    {{"DISK1", Dos::Attribute::VolumeLabel}, {"..", Dir}, {"X", File}}, {"X"}},
        ListingCase{"SubdirectoryWhoseSearchGivesNoParent", "C:\\SUB", {{".", Dir}, {"X", File}}, {"..\\", "X"}},
        ListingCase{"SubdirectoryWithDotAndParent", "C:\\SUB", {{".", Dir}, {"..", Dir}, {"X", File}},
                    {"..\\", "X"}},
        ListingCase{"EmptySubdirectory", "C:\\SUB", {}, {"..\\"}},
        ListingCase{"EmptyRoot", "A:\\", {}, {}},
        ListingCase{"HiddenSystemAndReadOnlyEntries", "C:\\SUB",
                    {{"HID", Dos::Attribute::Hidden}, {"SYS", Dos::Attribute::System},
                     {"RO", Dos::Attribute::ReadOnly}, {"HIDDIR", Dir | Dos::Attribute::Hidden}},
                    {"..\\", "HID", "HIDDIR\\", "RO", "SYS"}}),
    [](const ::testing::TestParamInfo<ListingCase>& info) { return std::string(info.param.name); });

TEST_F(DirListTest, MaskSelectsFilesWhileEverySubdirectoryStaysListed) {
    HostDirSource::SetCurrentDirectory("C:\\P");
    HostDirSource::AddDirectory("C:\\P", {{"..", Dir}, {"MAIN.PAS", File}, {"UNIT.PAS", Dos::Attribute::Hidden},
                                          {"NOTES.TXT", File}, {"LIB", Dir}, {"OLD.PAS", Dir}});
    ASSERT_EQ(Create(), WindowStatus::Ok);
    // Set before the first Run, so the first read already uses it. Without the hidden attribute
    // UNIT.PAS stays out, while MAIN.PAS, which has only the archive attribute, is listed all the
    // same.
    list.SetFilter("*.PAS", Dos::Attribute::Directory);
    ASSERT_EQ(Run({Key::Escape}), Command::Escape);
    EXPECT_EQ(Names(), (std::vector<std::string>{"..\\", "LIB\\", "MAIN.PAS", "OLD.PAS\\"}));
    // The search asks for *.* and the mask is applied to the files found; a search for *.PAS would
    // not return LIB.
    EXPECT_EQ(HostDirSource::Patterns().back(), "C:\\P\\*.*");
    EXPECT_NE(Row(Top - 1).find(" C:\\P\\*.PAS "), std::string::npos) << Row(Top - 1);
}

TEST_F(DirListTest, TypedLetterMovesToTheNextEntryBeginningWithItWrappingAround) {
    HostDirSource::AddDirectory("C:\\", Files({"APPLE", "BETA", "BRAVO", "CHARLIE", "BOX"}));
    ASSERT_EQ(Create(), WindowStatus::Ok);
    // Sorted: APPLE BETA BOX BRAVO CHARLIE.
    struct Step {
        uint16_t key;
        const char* highlighted;
    };
    // The search begins behind the highlighted entry: from BRAVO the next b is BETA again. No
    // match leaves the highlight where it was, and a single match finds itself.
    const Step steps[] = {{'b', "BETA"}, {'B', "BOX"}, {'b', "BRAVO"}, {'b', "BETA"},
                          {'z', "BETA"}, {'c', "CHARLIE"}, {'c', "CHARLIE"}, {'a', "APPLE"}};
    for (const Step& s : steps) {
        ASSERT_EQ(Run({s.key, Key::Escape}), Command::Escape);
        EXPECT_EQ(HighlightedName(), s.highlighted) << "after typing " << char(s.key);
    }
}

TEST_F(DirListTest, ArrowsAndPagesMoveThroughMoreThanAPage) {
    // 99 files at a root: 25 rows of cells, the last one holding three.
    std::vector<std::string> names;
    // Three digits each, F000 to F098, so that the sorted order is the numeric one and names[i] is
    // entry i.
    for (int i = 0; i < 99; ++i) names.push_back("F" + std::string(i < 10 ? "00" : "0") + std::to_string(i));
    HostDirSource::AddDirectory("C:\\", Files(names));
    ASSERT_EQ(Create(), WindowStatus::Ok);

    struct Step {
        std::vector<uint16_t> keys;
        int highlighted;
        int firstShown;
    };
    std::vector<uint16_t> twelveDown(12, Key::Down);
    // A page is 13 rows of 4, 52 entries, and moves highlight and view alike. With 25 rows the
    // view starts at row 12 at the latest, entry 48. PageDown from 52 would give 104 and is held
    // at 98; PageUp from there gives 46 and a view from 0.
    const Step steps[] = {
        {{}, 0, 0},
        {{Key::Down}, 4, 0},
        {twelveDown, 52, 4},          // row 14 scrolls one row in
        {{Key::PageDown}, 98, 48},    // a page on, held at the last page
        {{Key::PageUp}, 46, 0},
        {{Key::PageUp}, 0, 0},
        {{Key::End}, 98, 48},
        {{Key::Up}, 94, 48},
        {{Key::Left}, 93, 48},
        {{Key::Down}, 97, 48},
        {{Key::Up, Key::Right, Key::Right}, 95, 48},
        {{Key::Down}, 98, 48},        // to the last entry of the shorter last row
        {{Key::Down, Key::Right}, 98, 48},
        {{Key::Home}, 0, 0},
        {{Key::Left, Key::Up, Key::PageUp}, 0, 0},
        {{Key::Right, Key::PageDown}, 53, 48},  // the view moves a page too
        {{Key::Up, Key::Up, Key::Up, Key::Up}, 37, 36},
        {{Key::PageUp}, 0, 0},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(n++));
        std::vector<uint16_t> keys = s.keys;
        keys.push_back(Key::Escape);
        ASSERT_EQ(Run(keys), Command::Escape);
        EXPECT_EQ(list.Highlighted(), s.highlighted);
        EXPECT_EQ(CellText(1, 0), " " + names[size_t(s.firstShown)] + std::string(10, ' '));
        // The window row of the highlight: entry 52 in a view from entry 4 gives 13 - 1 + 1 = 13,
        // the last row.
        int row = s.highlighted / CellsPerRow - s.firstShown / CellsPerRow + 1;
        // Counting over all cells shows that the old highlight was removed as well.
        int highlightedCells = 0;
        for (int r = 1; r <= 13; ++r)
            for (int k = 0; k < CellsPerRow; ++k) highlightedCells += CellAttr(r, k) == Highlight;
        EXPECT_EQ(highlightedCells, 1);
        EXPECT_EQ(CellAttr(row, s.highlighted % CellsPerRow), Highlight);
    }
}

TEST_F(DirListTest, EnterOnADirectoryOrTheParentReadsItAgainByItsFullPath) {
    HostDirSource::AddDirectory("C:\\", {{"SUB", Dir}, {"ROOT.TXT", File}});
    HostDirSource::AddDirectory("C:\\SUB", {{".", Dir}, {"..", Dir}, {"INNER.C", File}, {"DEEP", Dir}});
    HostDirSource::AddDirectory("C:\\SUB\\DEEP", {{"X.C", File}});
    ASSERT_EQ(Create(), WindowStatus::Ok);

    // The typed s moves from ROOT.TXT to SUB, and Enter reads that directory instead of ending the
    // Run.
    ASSERT_EQ(Run({'s', Key::Enter, Key::Escape}), Command::Escape);
    EXPECT_EQ(Names(), (std::vector<std::string>{"..\\", "DEEP\\", "INNER.C"}));
    EXPECT_EQ(Str(list.ChosenDirectory()), "C:\\SUB");
    EXPECT_EQ(list.Highlighted(), 0) << "on the first entry after entering";
    EXPECT_EQ(CellText(1, 0), " ..\\           ");

    ASSERT_EQ(Run({'d', Key::Enter, Key::Home, Key::Enter, 'i', Key::Enter}), Command::Choose);
    EXPECT_EQ(Str(list.ChosenName()), "INNER.C");
    EXPECT_EQ(Str(list.ChosenDirectory()), "C:\\SUB");
    // Four reads over both Runs: going back to the parent searches it again, while the start of
    // the second Run does not.
    EXPECT_EQ(HostDirSource::Patterns(),
              (std::vector<std::string>{"C:\\*.*", "C:\\SUB\\*.*", "C:\\SUB\\DEEP\\*.*", "C:\\SUB\\*.*"}));

    ASSERT_EQ(Run({Key::Home, Key::Enter, 'r', Key::Enter}), Command::Choose);
    EXPECT_EQ(Str(list.ChosenName()), "ROOT.TXT");
    EXPECT_EQ(Str(list.ChosenDirectory()), "C:\\");
}

TEST_F(DirListTest, ChosenNameIsUpperCase) {
    HostDirSource::AddDirectory("C:\\", {{"main.c", File}});
    ASSERT_EQ(Create(), WindowStatus::Ok);
    ASSERT_EQ(Run({Key::Enter}), Command::Choose);
    EXPECT_EQ(Str(list.ChosenName()), "MAIN.C");
}

TEST_F(DirListTest, UnreadableDirectoryBeepsAndKeepsTheListing) {
    HostDirSource::SetCurrentDirectory("C:\\HOME");
    HostDirSource::AddDirectory("C:\\HOME", {{"BAD", Dir}, {"HALF", Dir}, {"KEEP.C", File}});
    HostDirSource::FailDirectory("C:\\HOME\\BAD", Dos::Error::PathNotFound);
    HostDirSource::AddDirectory("C:\\HOME\\HALF", Files({"ONE", "TWO", "THREE"}));
    HostDirSource::FailDirectory("C:\\HOME\\HALF", Dos::Error::DriveNotReady, 2);
    ASSERT_EQ(Create(), WindowStatus::Ok);
    const std::vector<std::string> before{"..\\", "BAD\\", "HALF\\", "KEEP.C"};
    ASSERT_EQ(Run({Key::Escape}), Command::Escape);
    std::string header = Row(Top - 1);

    ASSERT_EQ(Run({'b', Key::Enter, Key::Escape}), Command::Escape);
    EXPECT_EQ(HostMachine::BeepCount(), 1);
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(HighlightedName(), "BAD\\");
    EXPECT_EQ(Str(list.ChosenDirectory()), "C:\\HOME");
    EXPECT_EQ(Row(Top - 1), header);

    ASSERT_EQ(Run({'h', Key::Enter, 'k', Key::Enter}), Command::Choose) << "a failure part-way";
    EXPECT_EQ(HostMachine::BeepCount(), 2);
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(Str(list.ChosenName()), "KEEP.C");
    EXPECT_EQ(Str(list.ChosenDirectory()), "C:\\HOME");
}

TEST_F(DirListTest, PathLongerThanDosAllowsIsAnErrorAndNotSearched) {
    std::string deep = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGG";  // 60
    ASSERT_EQ(deep.size(), 60u);
    HostDirSource::SetCurrentDirectory(deep);
    // 60 + 7 = 67 characters fit, while LONGNAME.EXT with its backslash would make 73.
    HostDirSource::AddDirectory(deep, {{"SIXCHR", Dir}, {"LONGNAME.EXT", Dir}});
    HostDirSource::AddDirectory(deep + "\\SIXCHR", {});
    ASSERT_EQ(Create(), WindowStatus::Ok);
    ASSERT_EQ(Run({'l', Key::Enter, Key::Escape}), Command::Escape);
    EXPECT_EQ(HostMachine::BeepCount(), 1);
    EXPECT_EQ(Str(list.ChosenDirectory()), deep);
    ASSERT_EQ(Run({'s', Key::Enter, Key::Escape}), Command::Escape);
    EXPECT_EQ(Str(list.ChosenDirectory()), deep + "\\SIXCHR") << "67 characters still fit";
    // The start directory and SIXCHR; the path of 73 characters never reached the search.
    EXPECT_EQ(HostDirSource::Patterns().size(), 2u);
}

TEST_F(DirListTest, FailedFirstReadEndsEveryRunWithTheErrorCommand) {
    HostDirSource::FailDirectory("C:\\", Dos::Error::DriveNotReady);
    HostMachine::Fill('.', 0x07);
    ASSERT_EQ(Create(), WindowStatus::Ok);
    EXPECT_EQ(Run({}), Command::Failed);
    EXPECT_EQ(HostMachine::BeepCount(), 1);
    EXPECT_FALSE(list.IsShown());
    EXPECT_EQ(Row(Top), std::string(80, '.'));
    EXPECT_EQ(Run({}), Command::Failed) << "the error stays pending";
}

TEST_F(DirListTest, UnknownCurrentDirectoryEndsRunWithTheErrorCommand) {
    HostDirSource::SetCurrentDirectory("", Dos::Error::InvalidDrive);
    ASSERT_EQ(Create(), WindowStatus::Ok);
    EXPECT_EQ(Run({}), Command::Failed);
}

TEST_F(DirListTest, ListThatCannotBeReadBackAfterAFailureEndsWithTheErrorCommand) {
    HostDirSource::AddDirectory("C:\\", {{"HALF", Dir}, {"A", File}});
    HostDirSource::AddDirectory("C:\\HALF", Files({"ONE", "TWO"}));
    HostDirSource::FailDirectory("C:\\HALF", Dos::Error::DriveNotReady, 1);
    ASSERT_EQ(Create(), WindowStatus::Ok);
    HostMachine::OnKeyRead([] { HostDirSource::FailDirectory("C:\\", Dos::Error::DriveNotReady); });
    EXPECT_EQ(Run({'h', Key::Enter}), Command::Failed);
    EXPECT_EQ(list.EntryCount(), 0);
    EXPECT_EQ(Run({}), Command::Failed);
}

TEST_F(DirListTest, BreakIsIgnoredAndEscEnds) {
    HostDirSource::AddDirectory("C:\\", {});
    ASSERT_EQ(Create(), WindowStatus::Ok);
    // With no entry to act on, Enter, Down and a letter do nothing, and Esc ends the Run.
    EXPECT_EQ(Run({Key::Break, Key::Enter, Key::Down, 'x', Key::Escape}), Command::Escape);
    EXPECT_EQ(list.EntryCount(), 0);
    EXPECT_TRUE(list.ChosenName().IsEmpty());
}

TEST_F(DirListTest, MemoryLimitKeepsTheParentAndTheFirstEntriesThatFit) {
    HostDirSource::SetCurrentDirectory("C:\\SUB");
    HostDirSource::AddDirectory("C:\\SUB", Files({"F9", "F8", "F7", "F6", "F5", "F4"}));
    ASSERT_EQ(Create(5), WindowStatus::Ok);
    ASSERT_EQ(Run({Key::Escape}), Command::Escape);
    EXPECT_EQ(Names(), (std::vector<std::string>{"..\\", "F6", "F7", "F8", "F9"}));
}

TEST_F(DirListTest, ListThatCannotHoldEveryEntrySaysHowManyAreLeftOutInTheBottomLineOfItsFrame) {
    const std::string plainBottom = "\xD4" + std::string(size_t(Right - Left + 1), '\xCD') + "\xBE";
    auto withNotice = [&](const std::string& notice) {
        std::string line = plainBottom;
        line.replace(1 + (size_t(Right - Left + 1) - notice.size()) / 2, notice.size(), notice);
        return line;
    };
    const std::string fullBottom = withNotice(" Too many entries: 2 are not listed ");
    HostDirSource::SetCurrentDirectory("C:\\SUB");
    // Five entries fit: the parent and four names.
    HostDirSource::AddDirectory("C:\\SUB", {{"..", Dir}, {"F1", File}, {"F2", File}, {"F3", File}, {"F4", File},
                                             {"EXACT", Dir}, {"FULL", Dir}});
    HostDirSource::AddDirectory("C:\\SUB\\EXACT", Files({"E1", "E2", "E3", "E4"}));
    HostDirSource::AddDirectory("C:\\SUB\\FULL", Files({"G1", "G2", "G3", "G4", "G5"}));
    HostDirSource::AddDirectory("C:\\", {{"SUB", Dir}});
    ASSERT_EQ(Create(5), WindowStatus::Ok);
    auto bottom = [] { return Row(Bottom + 1).substr(Left - 2, size_t(Right - Left + 3)); };

    ASSERT_EQ(Run({Key::Escape}), Command::Escape);
    EXPECT_EQ(Names(), (std::vector<std::string>{"..\\", "F1", "F2", "F3", "F4"}));
    EXPECT_EQ(bottom(), fullBottom) << "two subdirectories left out";
    EXPECT_EQ(HostMachine::AttrAt(Bottom + 1, 40), Title);

    // EXACT is one of the entries left out: a list that starts there.
    list.Dispose();
    HostDirSource::SetCurrentDirectory("C:\\SUB\\EXACT");
    ASSERT_EQ(Create(5), WindowStatus::Ok);
    ASSERT_EQ(Run({Key::Escape}), Command::Escape);
    EXPECT_EQ(list.EntryCount(), 5);
    EXPECT_EQ(bottom(), plainBottom) << "every entry fits exactly";

    ASSERT_EQ(Run({Key::Home, Key::Enter, Key::Escape}), Command::Escape);
    EXPECT_EQ(bottom(), fullBottom) << "back in C:\\SUB";
    ASSERT_EQ(Run({Key::Home, Key::Enter, Key::Escape}), Command::Escape);
    EXPECT_EQ(Str(list.ChosenDirectory()), "C:\\");
    EXPECT_EQ(bottom(), plainBottom) << "the root holds only SUB";

    // One left out, and the free memory rather than the limit as the bound.
    list.Dispose();
    HostDirSource::SetCurrentDirectory("C:\\SUB\\FULL");
    HostDirEntries::SetRoom(5);
    ASSERT_EQ(Create(), WindowStatus::Ok);
    ASSERT_EQ(Run({Key::Escape}), Command::Escape);
    EXPECT_EQ(list.EntryCount(), 5);
    EXPECT_EQ(bottom(), withNotice(" Too many entries: 1 is not listed "));
    EXPECT_EQ(list.LeftOut(), 1u);
}

TEST_F(DirListTest, ConstructionStatusesAndTheMemoryGivenBack) {
    HostDirSource::AddDirectory("C:\\", {});
    u16 freeBefore = Runtime::ProgramHeap.LargestFree();
    struct Case {
        u8 c1, r1, c2, r2;
        u16 limit;
        WindowStatus status;
    };
    const Case cases[] = {
        {Left, Top, Right, Bottom, 0, WindowStatus::NoMemory},
        {1, Top, Right, Bottom, 0xFFFF, WindowStatus::DoesNotFit},        // the frame leaves the screen
        {Left, Top, Left + 13, Bottom, 0xFFFF, WindowStatus::DoesNotFit}, // narrower than a cell
        {Left, Top, Right, Bottom, 0xFFFF, WindowStatus::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("columns " + std::to_string(c.c1) + "-" + std::to_string(c.c2) + " limit " +
                     std::to_string(c.limit));
        EXPECT_EQ(list.Init(c.c1, c.r1, c.c2, c.r2, Colours, WindowOption::Framed, c.limit), c.status);
        EXPECT_EQ(list.Status(), c.status);
        EXPECT_EQ(HostDirEntries::IsOpen(), c.status == WindowStatus::Ok);
        if (c.status != WindowStatus::Ok) {
            EXPECT_EQ(Runtime::ProgramHeap.LargestFree(), freeBefore) << "a failed Init keeps nothing";
        }
        list.Dispose();
        EXPECT_EQ(Runtime::ProgramHeap.LargestFree(), freeBefore);
        EXPECT_FALSE(HostDirEntries::IsOpen());
    }
    HostDirEntries::SetRoom(0);
    EXPECT_EQ(list.Init(Left, Top, Right, Bottom, Colours, WindowOption::Framed, 0xFFFF), WindowStatus::NoMemory)
        << "no free memory for one entry";
    EXPECT_FALSE(HostDirEntries::IsOpen());
    EXPECT_EQ(Run({}), Command::Failed);
}

}  // namespace
