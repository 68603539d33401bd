/*
 * Checks the command line that BuildToolCommand joins from a menu key, a configuration record, a
 * file name and a base name. Configured supplies a filled record, the tests alter copies of it,
 * and Build turns each result into a std::string to compare. One test walks a table of keys and
 * records, the other uses long fields to see a whole line and a cut one.
 */
#include "shell/tool_command.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/main_menu.h"

namespace {

StringRef Ref(const std::string& s) { return StringRef(s.data(), uint16_t(s.size())); }

// Ref only views file and base, which outlive the call; the result is copied out by its length
// before command goes out of scope.
std::string Build(uint32_t key, const ConfigRecord& config, const std::string& file, const std::string& base) {
    String255 command = BuildToolCommand(key, config, Ref(file), Ref(base));
    return std::string(command.Text, command.Length);
}

ConfigRecord Configured() {
    ConfigRecord c;
    c.Editor = StringRef("C:\\BIN\\ED.EXE");
    c.EditorParams = StringRef("/W");
    c.Compiler = StringRef("C:\\TOOLS\\CC.EXE");
    c.CompilerParams = StringRef("/O");
    c.Linker = StringRef("C:\\TOOLS\\LINK.EXE");
    c.LinkerParams = StringRef("/MAP");
    c.Debugger = StringRef("C:\\TOOLS\\DBG.EXE");
    c.DebuggerParams = StringRef("-s");
    c.RunDir = StringRef("C:\\BIN\\");
    c.RunParams = StringRef("a b");
    c.RunExt = StringRef("EXE");
    return c;
}

TEST(BuildToolCommand, JoinsTheConfiguredPartsForEachKey) {
    const ConfigRecord full = Configured();
    const ConfigRecord empty;
    ConfigRecord noParams = full;
    noParams.EditorParams.Clear();
    noParams.CompilerParams.Clear();
    noParams.LinkerParams.Clear();
    noParams.DebuggerParams.Clear();
    noParams.RunParams.Clear();
    ConfigRecord driveRunDir = full;
    driveRunDir.RunDir = StringRef("D:");

    struct Case {
        const char* what;
        // A reference, so the records above must live as long as the table.
        const ConfigRecord& config;
        uint32_t key;
        std::string command;
    };
    // The separators stay when a part is empty: without params Edit still ends in a blank, and an
    // empty record gives Run the dot and blank of "HELLO. ".
    const Case cases[] = {
        {"edit", full, MenuKey::Edit, "C:\\BIN\\ED.EXE HELLO.C /W"},
        {"compile", full, MenuKey::Compile, "C:\\TOOLS\\CC.EXE HELLO.C /O"},
        {"link takes the base name", full, MenuKey::Link, "C:\\TOOLS\\LINK.EXE HELLO /MAP"},
        {"run", full, MenuKey::Run, "C:\\BIN\\HELLO.EXE a b"},
        {"debug takes the path without extension", full, MenuKey::Debug, "C:\\TOOLS\\DBG.EXE C:\\BIN\\HELLO -s"},
        {"edit, no params", noParams, MenuKey::Edit, "C:\\BIN\\ED.EXE HELLO.C "},
        {"compile, no params", noParams, MenuKey::Compile, "C:\\TOOLS\\CC.EXE HELLO.C "},
        {"link, no params", noParams, MenuKey::Link, "C:\\TOOLS\\LINK.EXE HELLO "},
        {"run, no params", noParams, MenuKey::Run, "C:\\BIN\\HELLO.EXE "},
        {"debug, no params", noParams, MenuKey::Debug, "C:\\TOOLS\\DBG.EXE C:\\BIN\\HELLO "},
        {"run, drive only", driveRunDir, MenuKey::Run, "D:HELLO.EXE a b"},
        {"debug, drive only", driveRunDir, MenuKey::Debug, "C:\\TOOLS\\DBG.EXE D:HELLO -s"},
        {"edit, empty", empty, MenuKey::Edit, " HELLO.C "},
        {"link, empty", empty, MenuKey::Link, " HELLO "},
        {"run, empty", empty, MenuKey::Run, "HELLO. "},
        {"debug, empty", empty, MenuKey::Debug, " HELLO "},
        {"setup is no tool", full, MenuKey::Setup, ""},
        {"key 0", full, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Build(c.key, c.config, "HELLO.C", "HELLO"), c.command) << c.what;
}

// With the record's own limits the longest line, Debug's, has 211 characters;
// a longer argument shows the cut.
TEST(BuildToolCommand, CutsTheLineTo255) {
    const std::string s67(67, 'p');
    const std::string d67(67, 'd');
    ConfigRecord c;
    c.Debugger = Ref(s67);
    c.RunDir = Ref(d67);
    c.DebuggerParams = Ref(s67);
    c.Editor = Ref(s67);
    c.EditorParams = Ref(s67);
    // 67 + 1 + 67 + 8 + 1 + 67 = 211 characters, under 255, so nothing is cut. The directory and
    // the base name are joined with nothing between them.
    EXPECT_EQ(Build(MenuKey::Debug, c, "HELLO.C", "ABCDEFGH"), s67 + " " + d67 + "ABCDEFGH " + s67);

    // The whole line would have 67 + 1 + 150 + 1 + 67 = 286 characters; a cut at 255 leaves 36 of
    // the parameters.
    const std::string file(150, 'f');
    EXPECT_EQ(Build(MenuKey::Edit, c, file, "X"), (s67 + " " + file + " " + s67).substr(0, 255));
}

}  // namespace
