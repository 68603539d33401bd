"""Edit, Compile, Link, Run and Debug: the command lines the tools receive,
refused programs, the key prompt, and what a tool inherits."""

import unittest

from duvbox import SNAP, text
from shell_session import config_of, highlighted, item_state, program, run_shell, type_source

PROMPT = "Press Any Key to Continue..."


def report_lines(run, directory=""):
    """The lines REPORT.EXE appended, in order."""
    path = run.drive_c / directory / "REPORT.TXT" if directory else run.drive_c / "REPORT.TXT"
    if not path.exists():
        return []
    return path.read_bytes().decode("cp437").splitlines()


def values(lines, key):
    return [line[len(key) + 1:] for line in lines if line.startswith(key + "=")]


def tools_project(**fields):
    """HELLO.PAS and a configuration whose tools are all REPORT.EXE."""
    record = dict(Editor="C:\\REPORT.EXE", Compiler="C:\\REPORT.EXE", CompilerParams="/O", Linker="C:\\REPORT.EXE",
                  Debugger="C:\\REPORT.EXE", DebuggerParams="-d", RunDir="C:\\BIN\\", RunExt="EXE")
    record.update(fields)
    return {
        "HELLO.PAS": b"",
        "REPORT.EXE": program("REPORT.EXE"),
        "BIN/HELLO.EXE": program("REPORT.EXE"),
        "DUV_PAS.CFG": config_of(**record),
    }


def run_tools(keys, files):
    return run_shell(type_source("HELLO.PAS") + list(keys), files=files, project=False)


class CommandLineTest(unittest.TestCase):
    def test_each_tool_gets_its_command_tail(self):
        keys = []
        for letter in "eclrd":
            keys += [letter, "x"]
        run = run_tools(keys + ["q"], tools_project())
        self.assertEqual(run.exit_code, 0, run.describe())
        tails = values(report_lines(run), "TAIL")
        self.assertEqual(tails, ["[ HELLO.PAS ]", "[ HELLO.PAS /O]", "[ HELLO ]", "[ ]", "[ C:\\BIN\\HELLO -d]"])

    def test_run_without_run_dir_and_extension_is_refused_unless_the_file_exists(self):
        files = tools_project(RunDir="", RunExt="")
        run = run_tools(["r", SNAP, "x", SNAP, "q"], files)
        notice, menu = run.screens
        self.assertIn(" Cannot run HELLO.: file not found. Press Any Key. ", notice.text(13), notice.dump())
        self.assertNotIn(PROMPT, "".join(notice.lines()))
        self.assertEqual(highlighted(menu), "Run", "the highlight stays on the chosen item")
        self.assertEqual(report_lines(run), [])

    def test_a_tool_named_without_its_extension_is_refused(self):
        run = run_tools(["l", SNAP, "Up", "l", SNAP, "x", "q"], tools_project(Linker="C:\\REPORT"))
        for s in run.screens:
            self.assertIn(" Cannot run C:\\REPORT: file not found. Press Any Key. ", s.text(13), s.dump())
            self.assertNotIn("EXIT", "".join(s.lines()), "no banner for a tool")
        self.assertEqual(run.exit_code, 0)

    def test_output_stays_above_the_prompt_and_the_screen_comes_back(self):
        run = run_tools([SNAP, "c", SNAP, "Right", SNAP, "q"], tools_project())
        before, prompt, after = run.screens
        lines = [line.rstrip() for line in prompt.lines()]
        at = lines.index(PROMPT)
        self.assertIn("TAIL=[ HELLO.PAS /O]", lines[:at])
        self.assertEqual(lines[at - 1], "", "a line end before the prompt")
        for row in range(1, 26):
            if not 6 <= row <= 19:
                self.assertEqual(after.text(row), before.text(row), row)
        self.assertEqual(highlighted(after), "Compile")

    def test_disabled_tools_cannot_be_chosen(self):
        files = tools_project(Editor="", Compiler="")
        run = run_tools(["e", "c", SNAP, "q"], files)
        s = run.screens[0]
        self.assertEqual(item_state(s, "Edit"), "disabled")
        self.assertEqual(item_state(s, "Compile"), "disabled")
        self.assertEqual(report_lines(run), [])


class InheritedStateTest(unittest.TestCase):
    def test_tools_run_in_the_source_directory_with_the_configured_path(self):
        files = tools_project(SourceDir="C:\\SRC\\", Path=";C:\\TOOLS")
        files["SRC/HELLO.PAS"] = b""
        run = run_tools(["e", "x", "q"], files)
        lines = report_lines(run, "SRC")
        self.assertEqual(values(lines, "CWD"), ["C:\\SRC"])
        self.assertEqual(values(lines, "PATH"), ["Z:\\;C:\\TOOLS"])

    def test_the_longest_path_reaches_the_tools(self):
        # DOS gives a program an environment copy with little room to spare;
        # the shell makes room rather than refusing the change.
        long_path = ";C:\\" + "ABCDEFGH\\" * 7
        run = run_tools(["e", "x", "q"], tools_project(Path=long_path))
        self.assertEqual(values(report_lines(run), "PATH"), ["Z:\\" + long_path])

    def test_a_path_changed_in_setup_replaces_the_old_one(self):
        files = tools_project(Path=";C:\\TOOLS")
        # Setup: Path is the second field; replace it, accept, do not save.
        keys = ["e", "x", "s", "Enter", "Ctrl+Y"] + text(";D:\\BIN") + ["Ctrl+Enter", "n", "e", "x",
                                                                          "s", "Enter", "Ctrl+Y", "Ctrl+Enter", "n",
                                                                          "e", "x", "q"]
        run = run_tools(keys, files)
        self.assertEqual(values(report_lines(run), "PATH"), ["Z:\\;C:\\TOOLS", "Z:\\;D:\\BIN", "Z:\\"])
        self.assertEqual(run.exit_code, 0, run.describe())


if __name__ == "__main__":
    unittest.main()
