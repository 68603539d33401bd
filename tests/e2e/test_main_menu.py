"""The main screen, the main menu and its keys, and the end of a run."""

import unittest

from duvbox import SNAP
from shell_session import (BORDER, ITEM_HIGHLIGHT, ITEM_LETTER, MENU_ITEMS, MENU_ROWS, SHADOW,
                           WINDOW_TEXT, highlighted, run_shell)


class MainScreenTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.result = run_shell(["Home", SNAP, "q"])
        cls.screen = cls.result.screens[0]

    def test_title_row(self):
        s = self.screen
        self.assertEqual(s.text(1), " " * 12 + "Developer's Unified Venue V2.0" + " " * 38)
        self.assertEqual(set(s.attrs(1)), {0xF0}, s.dump())

    def test_shaded_desktop_outside_the_menu(self):
        s = self.screen
        for row in range(2, 25):
            for col in range(1, 81):
                in_menu = 32 <= col <= 51 and 6 <= row <= 19
                if not in_menu:
                    self.assertEqual((s.char(row, col), s.attr(row, col)), ("░", 0x07), (row, col))

    def test_status_row(self):
        s = self.screen
        self.assertEqual(set(s.attrs(25)), {0x70})
        status = s.text(25)
        self.assertEqual(status.strip(), "F1 Help  F9 make  M messages  Alt+F8 next  Alt+F7 prev  Alt+F5 user  Alt+T tools")
        left, right = len(status) - len(status.lstrip()), len(status) - len(status.rstrip())
        self.assertLessEqual(abs(left - right), 1, "centred")

    def test_menu_frame_divider_and_title(self):
        s = self.screen
        self.assertEqual(s.text(6)[31:49], "╔══ HELLO.PAS ═══╗", "the source file centred in the top line")
        self.assertEqual(s.attrs(6)[34:45], [0x31] * 11)
        self.assertEqual(s.text(16)[31:49], "╠" + "═" * 16 + "╣")
        self.assertEqual(s.text(18)[31:49], "╚" + "═" * 16 + "╝")
        for row in range(7, 18):
            if row != 16:
                self.assertEqual((s.char(row, 32), s.char(row, 49)), ("║", "║"), row)
        for row in (16, 18):
            self.assertEqual(set(s.attrs(row)[31:49]), {BORDER}, row)
        self.assertEqual(set(s.attrs(6)[31:34] + s.attrs(6)[45:49]), {BORDER})

    def test_items_and_their_colours(self):
        s = self.screen
        self.assertEqual(s.text(7)[32:48], " " * 16)
        self.assertEqual(s.attrs(7)[32:48], [WINDOW_TEXT] * 16)
        for name, row in MENU_ROWS.items():
            self.assertEqual(s.text(row)[32:48], ("  " + name).ljust(16), name)
        self.assertEqual(s.attrs(8)[32:48], [ITEM_HIGHLIGHT] * 16, "Edit is highlighted")
        for name in MENU_ITEMS[1:]:
            attrs = s.attrs(MENU_ROWS[name])[32:48]
            self.assertEqual(attrs[2], ITEM_LETTER, name)
            self.assertEqual(attrs[:2] + attrs[3:], [WINDOW_TEXT] * 15, name)
        self.assertTrue(s.cursor_hidden)

    def test_shadow_keeps_characters_and_takes_the_shadow_attribute(self):
        s = self.screen
        cells = [(r, c) for r in range(7, 19) for c in (50, 51)] + [(19, c) for c in range(34, 52)]
        for r, c in cells:
            self.assertEqual((s.char(r, c), s.attr(r, c)), ("░", SHADOW), (r, c))
        for r, c in [(6, 50), (6, 51), (19, 32), (19, 33), (20, 40)]:
            self.assertEqual(s.attr(r, c), 0x07, (r, c))

    def test_quit_clears_the_screen_in_the_start_attribute(self):
        self.assertEqual(self.result.exit_code, 0, self.result.describe())
        f = self.result.final
        self.assertEqual(f.cursor, (1, 1))
        for row in range(1, 26):
            self.assertEqual(f.text(row), " " * 80, row)
            self.assertEqual(set(f.attrs(row)), {0x07}, row)


class MonochromeTest(unittest.TestCase):
    def test_a_monochrome_display_gets_the_monochrome_attributes(self):
        run = run_shell([SNAP, "q"], machine="hercules")
        s = run.screens[0]
        self.assertEqual(s.mode, 7)
        self.assertEqual(set(s.attrs(1)), {0xF0}, "the main screen's own attributes on every display")
        self.assertEqual(s.attrs(8)[32:48], [0x70] * 16, "highlighted item")
        self.assertEqual(s.attrs(9)[32:48], [0x0F] * 16, "item text and select letter")
        self.assertEqual(s.attr(6, 32), 0x07, "frame")
        self.assertEqual(s.attr(6, 36), 0x70, "title")
        self.assertEqual(s.attr(10, 50), 0x0F, "shadow")
        self.assertEqual(run.exit_code, 0)


class NavigationTest(unittest.TestCase):
    # (key, highlighted item after it), walked in one run from Edit.
    STEPS = [
        ("Down", "Compile"),
        ("Ctrl+X", "Link"),
        ("Ctrl+Z", "Run"),
        ("Up", "Link"),
        ("Ctrl+E", "Compile"),
        ("Ctrl+W", "Edit"),
        ("Up", "Quit"),
        ("Down", "Edit"),
        ("End", "Quit"),
        ("Home", "Edit"),
        ("Ctrl+Q", "Edit"),
        ("Ctrl+C", "Quit"),
        ("Ctrl+Q", "Quit"),
        ("r", "Edit"),
        ("Ctrl+Q", "Edit"),
        ("C", "Quit"),
        ("Ctrl+Q", "Quit"),
        ("Ctrl+R", "Edit"),
        ("Esc", "Edit"),
        ("Left", "Edit"),
        ("F12", "Edit"),
        ("BREAK", "Edit"),
    ]

    def test_keys_move_the_highlight_with_wrap(self):
        keys = ["Home"]
        for key, _ in self.STEPS:
            keys += [key, SNAP]
        run = run_shell(keys + ["q"])
        self.assertEqual(run.exit_code, 0, run.describe())
        self.assertEqual(len(run.screens), len(self.STEPS), run.describe())
        for i, ((key, expected), screen) in enumerate(zip(self.STEPS, run.screens)):
            self.assertEqual(highlighted(screen), expected, f"step {i}: after {key}\n{screen.dump()}")


class SelectionTest(unittest.TestCase):
    def test_letters_choose_items_in_either_case_and_keep_the_highlight(self):
        # Setup and New Source open their screens; Esc there comes back to the menu.
        run = run_shell(["Home", "s", "Esc", SNAP, "N", "Esc", SNAP, "Up", "Enter", "Esc", SNAP, "q"])
        self.assertEqual(run.exit_code, 0, run.describe())
        self.assertEqual([highlighted(s) for s in run.screens], ["Setup", "New Source", "Setup"])

    def test_ending_keys(self):
        cases = [
            (["q"], "q"),
            (["Q"], "Q"),
            (["End", "Enter"], "Enter on Quit"),
            (["End", "Esc"], "Esc on Quit"),
        ]
        for keys, label in cases:
            with self.subTest(label):
                run = run_shell(["Home"] + keys)
                self.assertEqual(run.exit_code, 0, run.describe())
                self.assertFalse(run.exhausted, run.describe())

    def test_esc_on_another_item_keeps_the_menu(self):
        run = run_shell(["Home", "Down", "Esc", SNAP, "Esc", SNAP, "q"])
        self.assertEqual([highlighted(s) for s in run.screens], ["Compile", "Compile"], run.describe())
        self.assertEqual(run.exit_code, 0)


if __name__ == "__main__":
    unittest.main()
