/*
 * Tests the command lines built for the configured tools and the set of tools a configuration
 * makes available. Build goes from a menu key to its Tool and on to BuildToolCommand, while KeyOf
 * finds the key by the menu text, so the cases name tools rather than numbers. The expected
 * strings spell out each blank, because the separators stay even where a configured part is empty.
 */
#include "config/tools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/test_support.h"

namespace {

// The command line of the tool with that key, empty when no tool has it.
std::string Build(uint32_t key, const ConfigRecord& config, const std::string& file, const std::string& base) {
    const Tool* tool = ToolOfKey(key);
    if (tool == nullptr) return std::string();
    // Params is a pointer to a member of ConfigRecord, so each tool selects its own parameter
    // field from the record given; -> binds before .* here.
    String255 command = BuildToolCommand(*tool, config, config.*tool->Params, Ref(file), Ref(base));
    return std::string(command.Text, command.Length);
}

uint32_t KeyOf(const std::string& itemText) {
    for (const Tool& tool : Tools)
        if (itemText == tool.ItemText) return tool.MenuKey;
    // This failure does not stop the test. The 0 returned belongs to no tool, so Build then gives
    // an empty line.
    ADD_FAILURE() << "no tool " << itemText;
    return 0;
}

constexpr uint32_t SetupKey = 6;  // the main menu's first command after the tools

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
    // The directory carries its own backslash, since the join adds none: the "D:" cases below
    // expect "D:HELLO.EXE".
    c.RunDir = StringRef("C:\\BIN\\");
    c.RunParams = StringRef("a b");
    c.RunExt = StringRef("EXE");
    return c;
}

TEST(BuildToolCommand, JoinsTheConfiguredPartsForEachKey) {
    const ConfigRecord full = Configured();
    const ConfigRecord empty{};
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
        // A reference, so the records declared above must outlive the table.
        const ConfigRecord& config;
        uint32_t key;
        std::string command;
    };
    // Edit and Compile take the file name, Link the base name, Run the directory, base name and
    // extension, and Debug the same path without the extension. With an empty record the fixed
    // characters remain: Run gives "HELLO. ", with its dot and the blank before the missing
    // parameters.
    const Case cases[] = {
        {"edit", full, KeyOf("Edit"), "C:\\BIN\\ED.EXE HELLO.C /W"},
        {"compile", full, KeyOf("Compile"), "C:\\TOOLS\\CC.EXE HELLO.C /O"},
        {"link takes the base name", full, KeyOf("Link"), "C:\\TOOLS\\LINK.EXE HELLO /MAP"},
        {"run", full, KeyOf("Run"), "C:\\BIN\\HELLO.EXE a b"},
        {"debug takes the path without extension", full, KeyOf("Debug"), "C:\\TOOLS\\DBG.EXE C:\\BIN\\HELLO -s"},
        {"edit, no params", noParams, KeyOf("Edit"), "C:\\BIN\\ED.EXE HELLO.C "},
        {"compile, no params", noParams, KeyOf("Compile"), "C:\\TOOLS\\CC.EXE HELLO.C "},
        {"link, no params", noParams, KeyOf("Link"), "C:\\TOOLS\\LINK.EXE HELLO "},
        {"run, no params", noParams, KeyOf("Run"), "C:\\BIN\\HELLO.EXE "},
        {"debug, no params", noParams, KeyOf("Debug"), "C:\\TOOLS\\DBG.EXE C:\\BIN\\HELLO "},
        {"run, drive only", driveRunDir, KeyOf("Run"), "D:HELLO.EXE a b"},
        {"debug, drive only", driveRunDir, KeyOf("Debug"), "C:\\TOOLS\\DBG.EXE D:HELLO -s"},
        {"edit, empty", empty, KeyOf("Edit"), " HELLO.C "},
        {"link, empty", empty, KeyOf("Link"), " HELLO "},
        {"run, empty", empty, KeyOf("Run"), "HELLO. "},
        {"debug, empty", empty, KeyOf("Debug"), " HELLO "},
        {"setup is no tool", full, SetupKey, ""},
        {"key 0", full, 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Build(c.key, c.config, "HELLO.C", "HELLO"), c.command) << c.what;
}

// With the record's own limits the longest line, Debug's, has 211 characters;
// a longer argument shows the cut.
TEST(BuildToolCommand, CutsTheLineTo255) {
    // Different letters for the directory and the other fields show in the result whether the
    // parts are in their right places.
    const std::string s67(67, 'p');
    const std::string d67(67, 'd');
    ConfigRecord c;
    c.Debugger = Ref(s67);
    c.RunDir = Ref(d67);
    c.DebuggerParams = Ref(s67);
    c.Editor = Ref(s67);
    c.EditorParams = Ref(s67);
    // 67 + 1 + 67 + 8 + 1 + 67 = 211 characters, below the limit, so nothing is cut.
    EXPECT_EQ(Build(KeyOf("Debug"), c, "HELLO.C", "ABCDEFGH"), s67 + " " + d67 + "ABCDEFGH " + s67);

    const std::string file(150, 'f');
    // The whole line would have 67 + 1 + 150 + 1 + 67 = 286 characters. Its first 219 reach the
    // parameters, of which 36 still fit.
    EXPECT_EQ(Build(KeyOf("Edit"), c, file, "X"), (s67 + " " + file + " " + s67).substr(0, 255));
}

// Edit, Compile, Link and Debug need their program named in the record. Run starts the built
// program, so it is available in every case here, even with no compiler configured.
TEST(AvailableTools, NamedProgramsAndTheBuiltProgram) {
    const ConfigRecord full = Configured();
    ConfigRecord compilerOnly;
    compilerOnly.Compiler = StringRef("CC.EXE");
    ConfigRecord paramsOnly;
    paramsOnly.EditorParams = StringRef("/W");
    paramsOnly.RunDir = StringRef("C:\\BIN\\");

    struct Case {
        const char* what;
        const ConfigRecord& config;
        std::vector<std::string> available;
    };
    const Case cases[] = {
        {"every program named", full, {"Edit", "Compile", "Link", "Run", "Debug"}},
        {"one program", compilerOnly, {"Compile", "Run"}},
        {"params name no program", paramsOnly, {"Run"}},
    };
    for (const Case& c : cases) {
        ToolSet set = AvailableTools(c.config);
        std::vector<std::string> names;
        // Bit i of the set stands for Tools[i], so the names come out in table order and the
        // expected lists must follow that order.
        for (uint16_t i = 0; i < ToolCount; ++i)
            if (set & ToolBit(i)) names.push_back(Tools[i].ItemText);
        EXPECT_EQ(names, c.available) << c.what;
    }
}

}  // namespace
