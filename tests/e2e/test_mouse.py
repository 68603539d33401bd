"""The mouse on every screen, fed by the launcher's own INT 33h: the main menu,
the notices and the key prompt, the yes/no boxes, the entry screens, the
directory list and the Messages window; the driver reset after a child, the
cursor hidden while one runs and at the end; and no driver at all."""

import unittest

from duvbox import (BREAK, SNAP, click, double_click, move, pause, press, quick_click, release,
                    right_click, text)
from shell_session import ITEM_HIGHLIGHT, MENU_ROWS, WINDOW_TEXT, config_file, highlighted, item_state, program, run_shell, type_source
from test_messages import DEFAULT_OUTPUT, PROMPT, highlighted_line, project, report_tails, shown_text
from test_source_selection import menu_title

MENU_COLUMN = 40
# The setup screen's fields: the screen row and first column of each.
SETUP_EDITOR = (7, 12)
SETUP_COMPILER = (10, 12)
SAVE = "Save Configuration to Disk? (Y/N)"
# The box is centred on row 13: its text starts in column 24, "(Y/N)" in 52.
SAVE_Y, SAVE_N = (13, 53), (13, 55)
SAVE_BESIDE_Y, SAVE_D = (13, 54), (13, 44)
# The source-file field.
SOURCE_FIELD = (4, 41)
# The directory list: the first row of entries, the columns of its four cells
# and its frame lines.
LIST_TOP = 9
LIST_CELLS = [9, 24, 39, 54]
LIST_FRAME_TOP, LIST_FRAME_BOTTOM = 8, 22
# The Messages window: the row of each line of the default output, its frame.
MESSAGE_ROWS = [4, 5, 6, 7]
MESSAGES_FRAME_TOP, MESSAGES_FRAME_BOTTOM = 3, 22
# More than the double-click time, in BIOS ticks.
SLOW = 12


def shell(keys, mouse="launcher", **kwargs):
    """run_shell with the launcher's mouse driver unless told otherwise, also under DUV_MOUSE=none."""
    return run_shell(keys, mouse=mouse, **kwargs)


def item(name):
    return MENU_ROWS[name], MENU_COLUMN


def field_text(screen, field, width=20):
    row, col = field
    return screen.text(row)[col - 1:col - 1 + width].rstrip()


class MainMenuTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = shell([
            SNAP,
            press(*item("Edit")), move(*item("Link")), SNAP,          # pressing and moving highlights
            release(*item("Link")), SNAP,                             # a release on another item runs nothing
            *click(6, MENU_COLUMN), *click(16, MENU_COLUMN),          # the frame and the divider
            *click(2, 5), *right_click(*item("Edit")), SNAP,          # outside; a right click
            *click(*item("Setup")), SNAP, "Esc", SNAP,
            quick_click(*item("Quit")),                               # press and release in one poll
        ])

    def test_pressing_and_moving_highlights_the_item_under_the_pointer(self):
        first, dragged = self.session.screens[:2]
        self.assertEqual(highlighted(first), "Edit")
        self.assertEqual(highlighted(dragged), "Link", dragged.dump())

    def test_nothing_is_drawn_or_saved_while_the_mouse_cursor_shows(self):
        # The launcher's driver puts back the cell it kept under its cursor: a
        # drawing made under a shown cursor, or a screen saved with it, shows.
        dragged, setup, back = self.session.screens[1], self.session.screens[4], self.session.screens[5]
        self.assertEqual(set(dragged.attrs(MENU_ROWS["Link"])[32:48]), {ITEM_HIGHLIGHT}, dragged.dump())
        self.assertEqual(set(dragged.attrs(MENU_ROWS["Edit"])[35:48]), {WINDOW_TEXT})
        self.assertEqual(set(back.attrs(MENU_ROWS["Setup"])[32:48]), {ITEM_HIGHLIGHT}, back.dump())
        self.assertEqual(back.lines(), self.session.screens[0].lines(), "the screen under Setup came back whole")

    def test_a_release_away_from_the_press_the_frame_outside_and_a_right_click_do_nothing(self):
        released, after = self.session.screens[2:4]
        for screen in (released, after):
            self.assertEqual(highlighted(screen), "Link", screen.dump())
            self.assertEqual(item_state(screen, "Setup"), "enabled")

    def test_a_click_runs_the_item_and_one_on_quit_ends_the_shell_even_between_two_polls(self):
        setup = self.session.screens[4]
        self.assertIn("Configuration for PAS", setup, setup.dump())
        self.assertEqual(self.session.exit_code, 0, self.session.describe())

    def test_the_mouse_cursor_shows_at_each_wait_and_is_hidden_at_the_end(self):
        for screen in self.session.screens:
            self.assertTrue(screen.mouse.shown, screen.mouse)
        self.assertFalse(self.session.final.mouse.shown, self.session.final.mouse)
        self.assertEqual(self.session.final.mouse.resets, 1)


class DisabledItemTest(unittest.TestCase):
    def test_a_click_on_a_disabled_item_does_nothing_and_a_click_closes_a_notice(self):
        files = {"HELLO.PAS": b"", "DUV_PAS.CFG": config_file()}
        keys = [SNAP, *click(*item("Edit")), SNAP, "m", SNAP, *click(20, 70), SNAP, "m", *right_click(1, 1), SNAP,
                "q"]
        run = shell(type_source("HELLO.PAS") + keys, files=files, project=False)
        before, after, notice, closed, right = run.screens
        self.assertEqual(item_state(after, "Edit"), "disabled")
        self.assertEqual(highlighted(after), highlighted(before), after.dump())
        self.assertIn("No tool output has been captured yet.", notice)
        for screen in (closed, right):
            self.assertNotIn("No tool output", screen, screen.dump())
            self.assertEqual(highlighted(screen), highlighted(before))
        self.assertEqual(run.exit_code, 0, run.describe())


class ChildTest(unittest.TestCase):
    def test_a_child_finds_the_cursor_hidden_the_driver_is_reset_after_it_and_a_click_ends_the_key_prompt(self):
        files = {"HELLO.PAS": b"", "NOP.EXE": program("NOP.EXE"),
                 "DUV_PAS.CFG": config_file("", "", "", "", "C:\\NOP.EXE")}
        # A snapshot right after a child comes at the first look at the keyboard,
        # before the wait: a key or a move, taken in the wait, comes first.
        keys = ["o", SNAP, *text("exit\r"), "Up", SNAP, "c", move(2, 2), SNAP, *click(3, 3), SNAP, "q"]
        run = shell(type_source("HELLO.PAS") + keys, files=files, project=False)
        interpreter, menu, prompt, back = run.screens
        self.assertFalse(interpreter.mouse.shown, "COMMAND.COM waits with the mouse cursor hidden")
        self.assertEqual(interpreter.mouse.resets, 1)
        self.assertTrue(menu.mouse.shown)
        self.assertEqual(highlighted(menu), "New Source", menu.dump())
        self.assertEqual(menu.mouse.resets, 2, "reset again after the child")
        self.assertIn(PROMPT, prompt, prompt.dump())
        self.assertTrue(prompt.mouse.shown)
        self.assertEqual(highlighted(back), "Compile", back.dump())
        self.assertEqual(run.exit_code, 0, run.describe())


class SetupScreenTest(unittest.TestCase):
    def test_a_click_puts_the_cursor_in_a_field_at_the_column_or_after_the_text(self):
        keys = ["s", *click(SETUP_EDITOR[0], SETUP_EDITOR[1] + 2), "X",
                *click(SETUP_COMPILER[0], SETUP_COMPILER[1] + 30), "Y",
                *click(1, 1), *click(24, 40), "Z", SNAP,
                *right_click(*SETUP_EDITOR), SNAP,
                "s", SNAP]
        run = shell(keys + ["Esc", "q"])
        edited, menu, again = run.screens
        self.assertEqual(field_text(edited, SETUP_EDITOR), "EDXIT.EXE", edited.dump())
        self.assertEqual(field_text(edited, SETUP_COMPILER), "CC.EXEYZ", "outside the window nothing changes")
        self.assertEqual(highlighted(menu), "Setup", "a right click is Esc")
        self.assertEqual(field_text(again, SETUP_EDITOR), "EDIT.EXE", "the edits were dropped")
        self.assertEqual(run.exit_code, 0, run.describe())

    def test_a_click_on_the_y_or_the_n_answers_the_question_and_elsewhere_nothing(self):
        keys = ["s", *click(*SETUP_EDITOR), "A", "Ctrl+Enter", SNAP, *click(*SAVE_BESIDE_Y), *click(*SAVE_D), SNAP,
                *click(*SAVE_N), SNAP, "s", *click(*SETUP_EDITOR), "B", "Ctrl+Enter", *click(*SAVE_Y), SNAP, "q"]
        run = shell(keys)
        asked, still, no, yes = run.screens
        self.assertIn(SAVE, asked, asked.dump())
        self.assertEqual((asked.char(*SAVE_Y), asked.char(*SAVE_N)), ("Y", "N"), asked.dump())
        self.assertIn(SAVE, still, "a click beside the letters answers nothing")
        self.assertNotIn(SAVE, no, no.dump())
        self.assertNotIn(SAVE, yes, yes.dump())
        config = (run.drive_c / "DUV_PAS.CFG").read_bytes().split(b"\r\n")
        self.assertEqual(config[2], b"BAEDIT.EXE", "No kept the first edit for the run only; Yes saved the second")
        self.assertEqual(run.exit_code, 0, run.describe())


class SourceFieldTest(unittest.TestCase):
    def test_a_click_moves_the_cursor_in_the_source_file_field(self):
        keys = ["Ctrl+Y", *text("ELLO.P"), *click(*SOURCE_FIELD), "H", *click(SOURCE_FIELD[0], SOURCE_FIELD[1] + 11),
                *text("AS"), SNAP, "Enter", SNAP, "q"]
        run = shell(keys, enter=False)
        field, menu = run.screens
        self.assertIn("Source File: HELLO.PAS", field.text(4), field.dump())
        self.assertEqual(menu_title(menu), " HELLO.PAS ")
        self.assertEqual(run.exit_code, 0, run.describe())


class DirectoryListTest(unittest.TestCase):
    FILES = {"HELLO.PAS": b"", "DUV_PAS.CFG": config_file("C:\\SRC\\", "", "EDIT.EXE"),
             "SRC/MAIN.C": b"", "SRC/ONE.PAS": b"", "SRC/LIB/UTIL.PAS": b"",
             **{f"SRC/BIG/F{i:02}.TXT": b"" for i in range(70)}}

    @classmethod
    def setUpClass(cls):
        # C:\SRC sorted: ..\ BIG\ LIB\ MAIN.C, then ONE.PAS
        one = (LIST_TOP + 1, LIST_CELLS[0] + 2)
        main = (LIST_TOP, LIST_CELLS[3] + 2)
        keys = type_source("*.PAS") + [
            SNAP, *click(*main), SNAP,
            *click(*one), pause(SLOW), *click(*one), SNAP,               # too slow for a double click
            *click(LIST_TOP + 3, LIST_CELLS[2]), SNAP,                   # no entry there
            *double_click(LIST_TOP, LIST_CELLS[1] + 1), SNAP,            # into BIG\
            *click(LIST_FRAME_BOTTOM, 40), SNAP, *click(LIST_FRAME_TOP, 40), SNAP,
            *right_click(LIST_TOP, LIST_CELLS[0]), SNAP,
        ] + type_source("*.PAS") + [*double_click(*one), SNAP, "q"]
        cls.session = shell(keys, files=cls.FILES, project=False)

    def entry(self, screen, row, cell):
        col = LIST_CELLS[cell]
        return screen.text(row)[col - 1:col + 13].strip(), screen.attr(row, col)

    def test_a_click_highlights_the_entry_under_the_pointer_and_a_slow_second_click_chooses_nothing(self):
        first, clicked, slow, empty = self.session.screens[:4]
        self.assertEqual(self.entry(first, LIST_TOP, 3), ("MAIN.C", 0x1E), first.dump())
        self.assertEqual(self.entry(clicked, LIST_TOP, 3), ("MAIN.C", 0x3E), clicked.dump())
        self.assertEqual(self.entry(slow, LIST_TOP + 1, 0), ("ONE.PAS", 0x3E), slow.dump())
        self.assertEqual(empty.lines(), slow.lines())

    def test_a_double_click_opens_a_directory_and_the_frame_lines_scroll_a_page(self):
        inside, down, up = self.session.screens[4:7]
        self.assertIn(" C:...BIG\\*.* ", inside.text(LIST_FRAME_TOP), inside.dump())
        self.assertEqual(self.entry(inside, LIST_TOP, 1), ("F00.TXT", 0x1E))
        self.assertEqual(self.entry(down, LIST_TOP, 0), ("F19.TXT", 0x1E), down.dump())
        self.assertEqual(self.entry(down, LIST_TOP + 8, 0), ("F51.TXT", 0x3E), "the highlight a page on")
        self.assertEqual(self.entry(up, LIST_TOP, 0), ("..\\", 0x3F), up.dump())

    def test_a_right_click_is_esc_and_a_double_click_on_a_file_chooses_it(self):
        back, menu = self.session.screens[7:9]
        self.assertIn("Source File: *.PAS", back.text(4), back.dump())
        self.assertEqual(menu_title(menu), " ONE.PAS ", menu.dump())
        self.assertEqual(self.session.exit_code, 0, self.session.describe())


class MessagesWindowTest(unittest.TestCase):
    def test_clicks_highlight_messages_a_double_click_edits_and_a_right_click_closes(self):
        first, second, plain = (MESSAGE_ROWS[1], 20), (MESSAGE_ROWS[2], 20), (MESSAGE_ROWS[0], 20)
        keys = ["c", SNAP, *click(*second), SNAP, *click(*plain), *click(MESSAGE_ROWS[3] + 3, 20), SNAP,
                *double_click(*first), SNAP, *click(10, 10), SNAP, *right_click(*first), SNAP, "q"]
        r = shell(type_source("HELLO.PAS") + keys, files=project(), project=False)
        window, clicked, unchanged, prompt, back, menu = r.screens
        self.assertEqual(highlighted_line(window), DEFAULT_OUTPUT[1])
        self.assertEqual(highlighted_line(clicked), DEFAULT_OUTPUT[2], clicked.dump())
        self.assertEqual(highlighted_line(unchanged), DEFAULT_OUTPUT[2], "a line that is no message")
        self.assertIn(PROMPT, prompt, prompt.dump())
        self.assertEqual(report_tails(r), ["[ FIRST.PAS /L3 /C7]"])
        self.assertEqual(shown_text(back), DEFAULT_OUTPUT, "a click ended the key prompt: the window is back")
        self.assertEqual(highlighted(menu), "Compile", menu.dump())
        self.assertIn("double click", window.text(MESSAGES_FRAME_BOTTOM))
        self.assertEqual(r.exit_code, 0, r.describe())

    def test_a_click_on_the_frame_scrolls_a_page(self):
        keys = ["c", *click(MESSAGES_FRAME_BOTTOM, 40), SNAP, *click(MESSAGES_FRAME_TOP, 40), SNAP, "Esc", "q"]
        r = shell(type_source("HELLO.PAS") + keys, files=project("/HUGE $CAP"), project=False)
        down, up = r.screens
        self.assertEqual(shown_text(down)[0], "HUGE.PAS(19): line of a long listing", down.dump())
        self.assertEqual(shown_text(up)[0], "HUGE.PAS(1): line of a long listing", up.dump())


class NoDriverTest(unittest.TestCase):
    """Without a driver, or with one whose reset says there is none, the shell
    never calls INT 33h again and every key works as with a driver."""

    KEYS = ["Down", SNAP, "s", *text("X"), SNAP, "Esc", "m", SNAP, "x", "n", SNAP, "Esc", "q"]

    def test_the_keys_work_alike_with_no_driver_a_refusing_one_and_the_launchers(self):
        runs = {kind: shell(self.KEYS, mouse=kind) for kind in ("launcher", "none", "refusing")}
        with_driver = runs.pop("launcher")
        for kind, run in runs.items():
            with self.subTest(kind):
                self.assertEqual(run.exit_code, 0, run.describe())
                self.assertEqual([s.lines() for s in run.screens], [s.lines() for s in with_driver.screens])
                self.assertEqual([s.attrs(8) for s in run.screens], [s.attrs(8) for s in with_driver.screens])
                self.assertEqual([s.cursor for s in run.screens], [s.cursor for s in with_driver.screens])
                asked = 1 if kind == "refusing" else 0
                self.assertEqual((run.final.mouse.resets, run.final.mouse.shows), (asked, 0), "no show after no reset")

    def test_ctrl_break_at_a_notice_ends_with_255_with_a_driver_or_without_and_the_cursor_hidden(self):
        for kind in ("launcher", "none"):
            with self.subTest(kind):
                run = shell(["m", BREAK], mouse=kind)
                self.assertEqual(run.exit_code, 255, run.describe())
                self.assertFalse(run.final.mouse.shown)


if __name__ == "__main__":
    unittest.main()
