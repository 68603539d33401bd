/*
 * Checks the configuration file in both directions: ConfigReader fills a ConfigRecord from pieces
 * of a file, and FormatConfig writes a record into a memory image. Fields turns a record into a
 * list of strings, the common form in which results are compared, and Read wraps the whole reading
 * path for the table and round-trip tests. The remaining tests cover the file's name, its scratch
 * name and the notice shown when saving fails. Everything works on strings in memory.
 */
#include "config/config_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/screen/message_box.h"
#include "tests/unit/test_support.h"

namespace {

const std::string CrLf = "\r\n";

std::string Field(const ConfigRecord& record, int index) {
    return Str(ConfigFieldText(record, uint16_t(index)));
}

std::vector<std::string> Fields(const ConfigRecord& record) {
    std::vector<std::string> fields;
    for (int i = 0; i < ConfigFieldCount; ++i) fields.push_back(Field(record, i));
    return fields;
}

// Feeds the file in chunks of at most piece bytes, which must not be 0 or the loop would not
// advance. Editor starts with a value so that a reader which left old fields standing would fail
// the rows where the file has no third line.
std::vector<std::string> Read(const std::string& file, size_t piece) {
    ConfigRecord record;
    record.Editor = StringRef("left over");
    ConfigReader reader(record);
    for (size_t at = 0; at < file.size(); at += piece)
        reader.Feed(file.data() + at, uint16_t(std::min(piece, file.size() - at)));
    return Fields(record);
}

// Pads the list with empty strings, so a row names only the fields its file reaches.
std::vector<std::string> Expect(std::vector<std::string> first) {
    first.resize(ConfigFieldCount);
    return first;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string file;
    for (const std::string& line : lines) file += line + CrLf;
    return file;
}

// Numbers from 1, so the element at index 12 ends in 13.
std::vector<std::string> Thirteen(const std::string& prefix) {
    std::vector<std::string> lines;
    for (int i = 1; i <= ConfigFieldCount; ++i) lines.push_back(prefix + std::to_string(i));
    return lines;
}

struct ReadCase {
    const char* what;
    std::string file;
    std::vector<std::string> fields;
};

TEST(ConfigReader, AppliesTheLineRules) {
    // 67 characters is the longest a field can hold, the last one excepted; s70 has three more,
    // which must vanish without spilling into the next field.
    const std::string s67(67, 'a');
    const std::string s70 = s67 + "xyz";
    std::vector<std::string> fourteen = Thirteen("L");
    fourteen.push_back("EXTRA");
    std::vector<std::string> thirteen = Thirteen("L");
    // The last field holds only 3 characters, so "EXEC" in longExt must read back as the "EXE" set
    // here.
    thirteen[12] = "EXE";
    std::vector<std::string> longExt = thirteen;
    longExt[12] = "EXEC";
    // Ten names of 5 characters and ten of 6, line feeds included, give 110 characters without a
    // CR. They form one line, which is cut to 67.
    std::string lfOnly;
    for (int i = 0; i < 20; ++i) lfOnly += "dir" + std::to_string(i) + "\n";

    // A CR ends a line and at most one LF directly after it is dropped. In "A\r\n\nB" the second
    // LF therefore begins the next field. Ctrl-Z (0x1A) ends the data wherever it is met, even in
    // the part of a long line that is being skipped, but the characters before it are kept.
    const ReadCase cases[] = {
        {"empty file", "", Expect({})},
        {"one line", "C:\\SRC\\" + CrLf, Expect({"C:\\SRC\\"})},
        {"last line without its end", "A" + CrLf + "B", Expect({"A", "B"})},
        {"thirteen lines", Lines(thirteen), thirteen},
        {"lines after the thirteenth ignored", Lines(fourteen), Thirteen("L")},
        {"long line cut, rest skipped", Lines({s70, "next"}), Expect({s67, "next"})},
        {"RunExt cut to 3", Lines(longExt), thirteen},
        {"CR alone ends a line", "A\rB\rC", Expect({"A", "B", "C"})},
        {"CR CR gives an empty line", "A\r\rC\r\n", Expect({"A", "", "C"})},
        {"only one LF after CR skipped", "A\r\n\nB\r\n", Expect({"A", "\nB"})},
        {"LF alone is an ordinary character", lfOnly, Expect({lfOnly.substr(0, 67)})},
        {"Ctrl-Z ends the field and the data", Lines({"one", "two"}) + "th\x1Aree" + CrLf + Lines({"four", "five"}),
         Expect({"one", "two", "th"})},
        {"Ctrl-Z in the skipped rest of a long line", s70 + "\x1A" + CrLf + "two" + CrLf, Expect({s67})},
        {"Ctrl-Z right after CR", "one\r\x1A\ntwo", Expect({"one"})},
        {"blanks kept", Lines({"  C:\\SRC\\ ", " ", "\t"}), Expect({"  C:\\SRC\\ ", " ", "\t"})},
    };
    for (const ReadCase& c : cases) {
        // 512 takes each of these files in one call. Single bytes split every CR LF and every long
        // line between calls, so the reader must remember its state; 7 puts the breaks at other
        // places.
        for (size_t piece : {size_t(512), size_t(1), size_t(7)}) {
            EXPECT_EQ(Read(c.file, piece), c.fields)
                << c.what << " in pieces of " << piece << ": \"" << Printable(c.file) << "\"";
        }
    }
}

TEST(ConfigReader, FinishesAtCtrlZOrAfterTheLastField) {
    ConfigRecord record;
    ConfigReader early(record);
    early.Feed("A\r\n\x1A", 4);
    EXPECT_TRUE(early.Finished());

    ConfigReader full(record);
    std::string file = Lines(Thirteen("F"));
    // Holding back the final CR LF leaves the thirteenth field open. The CR alone completes it,
    // without waiting for the LF, and whatever is fed afterwards must not change the record.
    full.Feed(file.data(), uint16_t(file.size() - 2));
    EXPECT_FALSE(full.Finished());
    full.Feed("\r", 1);
    EXPECT_TRUE(full.Finished());
    full.Feed("more", 4);
    EXPECT_EQ(Field(record, 12), "F13");
}

// Gathers values that are easily damaged: surrounding blanks, a field of full length and a lone
// LF, which survives because only the LF belonging to the preceding CR is dropped. Four fields
// stay unset, so empty lines in the middle are covered too.
ConfigRecord Sample() {
    ConfigRecord r;
    r.SourceDir = StringRef("C:\\SRC\\");
    r.Path = StringRef(";C:\\TOOLS");
    r.Editor = StringRef("C:\\BIN\\ED.EXE");
    r.EditorParams = StringRef(" /w ");
    r.Compiler = StringRef("CC.EXE");
    static const std::string longest(67, 'L');
    r.Linker = StringRef(longest.data(), 67);
    r.LinkerParams = StringRef("\n");
    r.RunDir = StringRef("C:\\SRC\\BIN\\");
    r.RunExt = StringRef("EXE");
    return r;
}

TEST(ConfigFormat, WritesThirteenCrLfLinesAndNothingElse) {
    ConfigRecord r = Sample();
    char image[ConfigFileMaxSize];
    uint16_t length = FormatConfig(r, image);
    std::string expected;
    for (const std::string& f : Fields(r)) expected += f + CrLf;
    EXPECT_EQ(std::string(image, length), expected);

    ConfigRecord empty;
    // FormatConfig is evaluated as an argument, so image is filled before the string copies from
    // it. An empty record still gives thirteen line ends, 26 bytes.
    EXPECT_EQ(std::string(image, FormatConfig(empty, image)), Lines(std::vector<std::string>(ConfigFieldCount)));
}

TEST(ConfigFormat, FullRecordFillsTheImageExactly) {
    ConfigRecord full;
    std::string s(67, 'x');
    for (ConfigField* f : {&full.SourceDir, &full.Path, &full.Editor, &full.EditorParams, &full.Compiler,
                           &full.CompilerParams, &full.Linker, &full.LinkerParams, &full.Debugger,
                           &full.DebuggerParams, &full.RunDir, &full.RunParams})
        *f = StringRef(s.data(), 67);
    full.RunExt = StringRef("COM");
    char image[ConfigFileMaxSize];
    // Twelve fields of 67 characters and one of 3, each with its CR LF, make 12 * 69 + 5 = 833
    // bytes. A longer field or another one needs a larger ConfigFileMaxSize.
    EXPECT_EQ(FormatConfig(full, image), ConfigFileMaxSize);
    // At 512 bytes a piece, the 833 bytes arrive in two calls and one field is split between them.
    EXPECT_EQ(Read(std::string(image, ConfigFileMaxSize), 512), Fields(full));
}

TEST(ConfigFormat, SaveThenLoadGivesEveryFieldBack) {
    ConfigRecord r = Sample();
    char image[ConfigFileMaxSize];
    uint16_t length = FormatConfig(r, image);
    EXPECT_EQ(Read(std::string(image, length), 512), Fields(r));
}

TEST(ConfigFileName, TheScratchFileTakesTheExtensionDollars) {
    EXPECT_EQ(Str(ScratchName(ConfigFileName(StringRef("C:\\"), StringRef("PAS")))), "C:\\DUV_PAS.$$$");
    EXPECT_EQ(Str(ScratchName(ConfigFileName(StringRef("D:\\WORK"), StringRef("C")))), "D:\\WORK\\DUV_C.$$$");
}

TEST(ConfigFileName, JoinsHomeDirAndExtensionWithOneBackslash) {
    struct Case {
        const char* home;
        const char* ext;
        const char* name;
    };
    const Case cases[] = {
        {"C:\\TOOLS", "PAS", "C:\\TOOLS\\DUV_PAS.CFG"},
        {"C:\\", "PAS", "C:\\DUV_PAS.CFG"},
        {"D:\\A\\B", "C", "D:\\A\\B\\DUV_C.CFG"},
        {"C:\\TOOLS", "", "C:\\TOOLS\\DUV_.CFG"},
    };
    for (const Case& c : cases) {
        DosPathName name =
            ConfigFileName(StringRef::FromZeroTerminated(c.home), StringRef::FromZeroTerminated(c.ext));
        EXPECT_EQ(std::string(name.Text, name.Length), c.name) << c.home << " + " << c.ext;
    }
    // The home directory has 3 + 64 = 67 characters; the backslash and the 11 of "DUV_PAS.CFG"
    // bring the path to 79, all of which must fit in a DosPathName.
    std::string home = "C:\\" + std::string(64, 'D');
    DosPathName longest = ConfigFileName(StringRef(home.data(), uint16_t(home.size())), StringRef("PAS"));
    EXPECT_EQ(std::string(longest.Text, longest.Length), home + "\\DUV_PAS.CFG");
}

TEST(ConfigNotSavedNotice, NamesTheFileAndTheReasonAndFitsTheMessageBox) {
    String255 notice = ConfigNotSavedNotice(StringRef("PAS"), Dos::Error::DiskFull);
    EXPECT_EQ(std::string(notice.Text, notice.Length), " Cannot save DUV_PAS.CFG: disk full! Press Any Key. ");
    notice = ConfigNotSavedNotice(StringRef("C"), Dos::Error::AccessDenied);
    EXPECT_EQ(std::string(notice.Text, notice.Length), " Cannot save DUV_C.CFG: access denied! Press Any Key. ");

    // Runs through all 65,535 nonzero codes and stops when the counter wraps to 0, so codes
    // without a text of their own are measured as well. ASSERT ends the test at the first notice
    // that is too long instead of reporting thousands.
    for (uint16_t error = 1; error != 0; ++error) {
        notice = ConfigNotSavedNotice(StringRef("PAS"), Dos::Error(error));
        ASSERT_LE(notice.Length, MessageTextMax) << std::string(notice.Text, notice.Length);
    }
}

}  // namespace
