"""Alt+T: the user's tools from DUVTOOLS.LST in the start directory, their $
words replaced, run as Compile runs; the file's bad lines told by number."""

import unittest

from duvbox import SNAP, click, double_click, right_click
from shell_session import BUILD_DIR, config_of, highlighted, program, run_shell, type_source

DIST_DIR = BUILD_DIR.parent / "dist"

PROMPT = "Press Any Key to Continue..."
NO_TOOLS = "No tools yet: write DUVTOOLS.LST (see F1). Press Any Key."
TOOLS = ("; my tools\r\n"
         "Assemble=C:\\CAPTOOL.EXE /NONE $BASE.$EXT /D$DIR\r\n"
         "bad line without an equals sign\r\n"
         "  \r\n"
         "Listed messages=C:\\CAPTOOL.EXE /TYPE C:\\OUT.TXT $CAP\r\n"
         "Batch tests=C:\\TESTS.BAT $FILE L$LINE C$COL $$\r\n")
OUTPUT = "Compiling\r\nTWO.PAS(7,3): Warning: unused\r\nTHREE.PAS(9): Error: bad\r\n"
# The list's rows: three tools, centred on the screen.
FIRST_ROW = 12


def run(keys, tools=TOOLS, extra=None, **kwargs):
    files = {"SRC/HELLO.PAS": b"", "CAPTOOL.EXE": program("CAPTOOL.EXE"), "OUT.TXT": OUTPUT.encode(),
             "TESTS.BAT": b"@C:\\CAPTOOL.EXE /NONE %1 %2 %3 %4\r\n",
             "DUV_PAS.CFG": config_of(SourceDir="C:\\SRC\\", Compiler="C:\\CAPTOOL.EXE", CompilerParams="/NONE",
                                      RunExt="EXE")}
    if tools is not None:
        files["DUVTOOLS.LST"] = tools.encode("cp437")
    files.update(extra or {})
    return run_shell(type_source("HELLO.PAS") + list(keys), files=files, project=False, **kwargs)


def tails(r):
    path = r.drive_c / "TAIL.TXT"
    return path.read_bytes().decode("cp437").splitlines() if path.exists() else []


def list_rows(screen):
    """The tool titles shown in the list, top to bottom."""
    rows = []
    for row in range(1, 25):
        line = screen.text(row)
        if line.count("║") == 2:
            inner = line[line.index("║") + 1:line.rindex("║")].strip()
            if inner:
                rows.append(inner)
    return rows


class ToolsMenuTest(unittest.TestCase):
    def test_a_bad_line_is_told_by_its_number_and_the_good_tools_are_listed(self):
        r = run(["Alt+T", SNAP, "x", SNAP, "Esc", SNAP, "q"])
        notice, listed, menu = r.screens
        self.assertIn(" DUVTOOLS.LST line 3: no = after the title. Press Any Key. ", notice, notice.dump())
        self.assertIn(" Tools ", listed, listed.dump())
        self.assertEqual(list_rows(listed), ["Assemble", "Listed messages", "Batch tests"])
        self.assertIsNotNone(highlighted(menu), "Esc closes the list: " + menu.dump())
        self.assertEqual(tails(r), [])

    def test_each_tool_runs_with_its_words_replaced(self):
        good = TOOLS.replace("bad line without an equals sign\r\n", "")
        r = run(["Alt+T", "Enter", SNAP, "x",                      # Assemble, by Enter
                 "Alt+T", "l", SNAP, "Esc",                         # Listed messages, by its letter, captured
                 "Alt+T", "b", SNAP, "x", "q"], tools=good)          # Batch tests through COMMAND.COM
        assembled, window, batch = r.screens
        self.assertIn(PROMPT, assembled, "a tool's usual key prompt: " + assembled.dump())
        self.assertIn(" Listed messages (1 error, 1 warning) ", window, "titled with the tool's title: " + window.dump())
        self.assertIn(PROMPT, batch, batch.dump())
        self.assertEqual(tails(r), ["[ /NONE HELLO.PAS /DC:\\SRC\\]",
                                    "[ /TYPE C:\\OUT.TXT]",
                                    "[ /NONE HELLO.PAS L7 C3 $]"])

    def test_the_mouse_runs_a_tool_by_a_double_click_and_a_right_click_closes(self):
        good = TOOLS.replace("bad line without an equals sign\r\n", "")
        r = run(["Alt+T", *click(FIRST_ROW + 1, 40), SNAP, *right_click(1, 1), SNAP,
                 "Alt+T", *double_click(FIRST_ROW, 40), SNAP, "x", "q"], tools=good, mouse="launcher")
        clicked, closed, ran = r.screens
        self.assertEqual(list_rows(clicked), ["Assemble", "Listed messages", "Batch tests"], clicked.dump())
        self.assertIsNotNone(highlighted(closed), closed.dump())
        self.assertIn(PROMPT, ran, ran.dump())
        self.assertEqual(tails(r), ["[ /NONE HELLO.PAS /DC:\\SRC\\]"], "the click alone ran nothing")

    def test_without_a_file_or_with_comments_alone_a_notice(self):
        for tools in (None, "; nothing yet\r\n\r\n"):
            with self.subTest(tools=tools):
                r = run(["Alt+T", SNAP, "x", SNAP, "q"], tools=tools)
                notice, menu = r.screens
                self.assertIn(NO_TOOLS, notice, notice.dump())
                self.assertIsNotNone(highlighted(menu), menu.dump())

    def test_f1_in_the_list_explains_the_format(self):
        r = run(["Alt+T", "x", SNAP, "F1", SNAP, "Esc", SNAP, "Esc", "q"], extra={"DUV.HLP": DIST_DIR / "DUV.HLP"})
        listed, shown, back = r.screens
        self.assertIn("Help: Tools Menu", shown, shown.dump())
        self.assertIn("$BASE", shown)
        self.assertEqual(back.cells, listed.cells, "Esc gives the list back: " + back.dump())


if __name__ == "__main__":
    unittest.main()
