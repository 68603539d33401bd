"""The demo drive that `make run` starts: its project compiles, links, runs and
debugs from the menu, and the shell comes back each time."""

import unittest

from duvbox import SNAP, run_dos
from shell_session import BUILD_DIR, highlighted, type_source

DEMO_DIR = BUILD_DIR.parent / "demo"
PROMPT = "Press Any Key to Continue..."


class DemoTest(unittest.TestCase):
    def test_every_tool_of_the_demo_project(self):
        files = {p.name: p for p in DEMO_DIR.iterdir()}
        keys = type_source("HELLO.PAS")
        for letter in "eclrd":
            keys += [letter, SNAP, "x", SNAP]
        run = run_dos("DUVSHELL.EXE", keys=keys + ["q"], files=files)
        self.assertEqual(run.exit_code, 0, run.describe())
        screens = run.screens
        expected = [
            ("EDITOR.EXE", "[ HELLO.PAS ]", "Edit"),
            ("COMPILER.EXE", "[ HELLO.PAS /O]", "Compile"),
            ("LINKER.EXE", "[ HELLO ]", "Link"),
            (None, None, "Run"),
            ("DEBUGGER.EXE", "[ C:\\PROJECT\\HELLO ]", "Debug"),
        ]
        for i, (tool, tail, item) in enumerate(expected):
            output, menu = screens[2 * i], screens[2 * i + 1]
            lines = [line.rstrip() for line in output.lines()]
            self.assertIn(PROMPT, lines, output.dump())
            if tool is None:
                self.assertEqual(lines[0], "Hello from the demo project!", output.dump())
            else:
                self.assertTrue(lines[0].startswith("DUV demo tool") and lines[0].endswith(tool), output.dump())
                self.assertEqual(lines[1], "  Command tail:   " + tail)
                self.assertEqual(lines[2], "  PATH:           Z:\\;C:\\TOOLS")
                self.assertEqual(lines[3], "  Directory:      C:\\PROJECT")
            self.assertEqual(highlighted(menu), item)

    def test_the_c_project_lists_the_compilers_messages_and_edits_at_them(self):
        files = {p.name: p for p in DEMO_DIR.iterdir()}
        keys = type_source("BUGGY.C") + ["c", SNAP, "Enter", SNAP, "x", SNAP, "Esc", "m", SNAP, "Esc", "q"]
        run = run_dos("DUVSHELL.EXE", keys=keys, files=files)
        window, editor, back, again = run.screens
        marked = [(line[3:4], line[5:76].rstrip()) for line in window.lines() if line[3:4] in ("►", "■")]
        self.assertEqual(marked, [("►", "BUGGY.C(4,5): Error: unknown identifier 'prinf'"),
                                  ("►", "BUGGY.C:5:13: error: expected ';' before '}'"),
                                  ("■", "Warning BUGGY.C 1: the header is not used")], window.dump())
        self.assertIn(" Compile (2 errors, 1 warning) ", window.text(3))
        self.assertEqual(editor.text(2).rstrip(), "  Command tail:   [ BUGGY.C /L4 /C5]", editor.dump())
        self.assertEqual(back.lines(), window.lines(), "the window comes back after the editor")
        self.assertEqual(again.lines(), window.lines(), "M opens it again")
        self.assertEqual(run.exit_code, 0, run.describe())


if __name__ == "__main__":
    unittest.main()
