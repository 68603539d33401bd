"""Alt+F5 shows the screen the last child left, in its mode and colours with
the cursor hidden, until a key or a click; the shell's screen then comes back
cell for cell."""

import unittest
from pathlib import Path

from duvbox import SNAP, build_com, click, right_click
from shell_session import config_of, highlighted, program, run_shell, type_source

CHILDREN = Path(__file__).resolve().parents[1] / "programs" / "children"
NO_RUN = "No program has run yet. Press Any Key."
GRAPHICS = "The last program left a graphics screen. Press Any Key."
PAINTED_ATTR = 0x4E


def run(keys, run_params="", mouse=None, **fields):
    """HELLO.PAS whose built program, C:\\BIN\\HELLO.COM, is PAINT.COM."""
    record = dict(RunDir="C:\\BIN\\", RunExt="COM", RunParams=run_params, Compiler="C:\\CAPTOOL.EXE",
                  CompilerParams="$CAP")
    record.update(fields)
    files = {"HELLO.PAS": b"", "BIN/HELLO.COM": build_com(CHILDREN / "paint.asm"),
             "CAPTOOL.EXE": program("CAPTOOL.EXE"), "DUV_PAS.CFG": config_of(**record)}
    return run_shell(type_source("HELLO.PAS") + list(keys), files=files, project=False, mouse=mouse)


def cells(screen):
    return [(screen.text(row), screen.attrs(row)) for row in range(1, screen.rows + 1)]


class UserScreenTest(unittest.TestCase):
    def test_before_any_run_a_notice_and_the_menu_comes_back(self):
        r = run([SNAP, "Alt+F5", SNAP, "x", SNAP, "q"])
        before, notice, after = r.screens
        self.assertIn(NO_RUN, notice, notice.dump())
        self.assertEqual(cells(after), cells(before), after.dump())

    def test_after_run_the_programs_screen_shows_until_a_key_and_the_menu_comes_back_cell_for_cell(self):
        # Clicks leave the screen too, so this one has a mouse driver whatever
        # DUV_MOUSE says; DUV_MOUSE=none runs the others without one.
        r = run(["r", "x", "Up", SNAP, "Alt+F5", SNAP, "x", SNAP, "Alt+F5", *click(12, 40), SNAP,
                 "Alt+F5", *right_click(1, 1), SNAP, "q"], mouse="launcher")
        before, shown, after, clicked_away, right_away = r.screens
        self.assertEqual(shown.rows, 25)
        self.assertEqual(shown.text(3)[9:16], "PAINTED", shown.dump())
        self.assertEqual(shown.attr(3, 10), PAINTED_ATTR, "the program's colours")
        self.assertTrue(shown.text(25).startswith("BOTTOM"), "the whole screen, no status row over it")
        self.assertNotIn("Press Any Key to Continue", shown, "the screen as the program left it")
        self.assertTrue(shown.cursor_hidden, "the cursor hidden")
        for back in (after, clicked_away, right_away):
            self.assertEqual(cells(back), cells(before), back.dump())
        self.assertEqual(highlighted(after), "Compile", "the menu's highlight stays")

    def test_a_50_row_screen_is_shown_in_50_rows_and_the_shell_goes_back_to_25(self):
        r = run(["r", "x", SNAP, "Alt+F5", SNAP, "x", SNAP, "q"], run_params="50")
        before, shown, after = r.screens
        self.assertEqual(shown.rows, 50, shown.dump())
        self.assertEqual(shown.text(3)[9:16], "PAINTED")
        self.assertTrue(shown.text(50).startswith("BOTTOM"), shown.dump())
        self.assertEqual(after.rows, 25)
        self.assertEqual(cells(after), cells(before), after.dump())

    def test_a_program_that_shows_page_1_is_shown_as_it_left_it_and_the_shell_is_back_on_page_0(self):
        r = run(["r", "x", SNAP, "Alt+F5", SNAP, "x", SNAP, "q"], run_params="p1")
        before, shown, after = r.screens
        self.assertEqual(shown.text(3)[9:16], "PAINTED", shown.dump())
        self.assertEqual(cells(after), cells(before), after.dump())

    def test_a_graphics_screen_is_told(self):
        r = run(["r", "x", "Alt+F5", SNAP, "x", SNAP, "q"], run_params="13")
        notice, menu = r.screens
        self.assertIn(GRAPHICS, notice, notice.dump())
        self.assertEqual(menu.rows, 25)
        self.assertIsNotNone(highlighted(menu), menu.dump())

    def test_alt_f5_in_the_messages_window_shows_the_captured_tools_screen_and_the_window_comes_back(self):
        r = run(["r", "x", "c", SNAP, "Alt+F5", SNAP, "x", SNAP, "Esc", "q"])
        window, shown, back = r.screens
        self.assertNotIn("PAINTED", shown, "the last child is the captured compiler: " + shown.dump())
        self.assertNotIn(" Compile ", shown)
        self.assertEqual(cells(back), cells(window), back.dump())


if __name__ == "__main__":
    unittest.main()
