"""The display DUVSHELL takes and gives back: no blinking while it has the
screen, page 0 after a child, the exact start mode after a child that set
another (VESA and SVGA text modes too), and 80-column text when it starts in
40 columns or graphics; each given back as it was found when DUV ends."""

import unittest
from pathlib import Path

from duvbox import BREAK, SNAP, build_com, only_in
from shell_session import config_file, highlighted, program, run_shell, type_source

CHILDREN = Path(__file__).resolve().parents[1] / "programs" / "children"
PROMPT = "Press Any Key to Continue..."
TITLE = "Developer's Unified Venue V2.0"


def project(compiler_params="", compiler="C:\\VMODE.COM"):
    """HELLO.PAS whose Compile runs VMODE.COM (the display state it leaves named by
    its parameters) and whose Edit runs REPORT.EXE, which leaves the display alone."""
    return {"HELLO.PAS": b"", "REPORT.EXE": program("REPORT.EXE"), "VMODE.COM": build_com(CHILDREN / "vmode.asm"),
            "PEEK.COM": build_com(CHILDREN / "peek.asm"),
            "DUV_PAS.CFG": config_file("", "", "C:\\REPORT.EXE", "", compiler, compiler_params)}


def run(keys, start="", compiler_params="", compiler="C:\\VMODE.COM", **kwargs):
    """DUVSHELL with HELLO.PAS entered; start: what VMODE.COM sets before it starts."""
    screen = [f"C:\\VMODE.COM {start}"] if start else []
    return run_shell(type_source("HELLO.PAS") + list(keys), files=project(compiler_params, compiler), project=False,
                     screen_commands=screen, **kwargs)


def display(screen):
    return (screen.mode, screen.cols, screen.rows)


def shows_main_screen(test, screen):
    test.assertIn(TITLE, screen.text(1), screen.dump())
    test.assertEqual(highlighted(screen), "Edit", screen.dump())


class BlinkTest(unittest.TestCase):
    def test_no_blinking_while_duv_has_the_screen_and_the_start_state_for_a_child_and_after_quit(self):
        for start, blinks in (("", True), ("b0", False)):
            with self.subTest(start=start or "blinking as DOS starts"):
                r = run([SNAP, "e", SNAP, "x", SNAP, "q"], start=start)
                menu, prompt, after = r.screens
                self.assertEqual(r.exit_code, 0, r.describe())
                self.assertIs(menu.blinks, False, "the title row's F0h shows steady")
                self.assertIn(PROMPT, [line.rstrip() for line in prompt.lines()], prompt.dump())
                self.assertIs(prompt.blinks, blinks, "the child has the start state")
                self.assertIs(after.blinks, False)
                self.assertIs(r.final.blinks, blinks, "after Quit")

    @only_in("dosbox-x", "DOSBox 0.74's EGA BIOS leaves 0040:0065 as it was, and an EGA's registers cannot be read")
    def test_an_ega_stops_blinking_too(self):
        r = run([SNAP, "e", SNAP, "x", SNAP, "q"], machine="ega")
        menu, prompt, after = r.screens
        self.assertEqual((menu.attribute_mode, menu.blinks), (0xFF, False), "the BIOS's record of it")
        self.assertEqual((prompt.blinks, after.blinks, r.final.blinks), (True, False, True))
        self.assertEqual(highlighted(after), "Edit", after.dump())

    def test_a_child_that_turns_blinking_on_does_not_leave_it_on_for_duv(self):
        r = run(["c", "x", SNAP, "q"], start="b0", compiler_params="b1")
        self.assertIs(r.screens[0].blinks, False, r.describe())
        self.assertEqual(highlighted(r.screens[0]), "Compile")
        self.assertIs(r.final.blinks, False, "the start state, not the child's")

    def test_a_ctrl_break_end_gives_back_the_start_state(self):
        r = run([SNAP, "c", BREAK, BREAK], compiler_params="25", compiler="C:\\PEEK.COM")
        self.assertEqual(r.exit_code, 255, r.describe())
        self.assertIs(r.screens[0].blinks, False)
        self.assertIs(r.final.blinks, True)


class PageTest(unittest.TestCase):
    def test_a_child_that_leaves_page_1_shown_gets_its_prompt_and_duv_its_screen_on_page_0(self):
        r = run([SNAP, "c", SNAP, "x", SNAP, "q"], compiler_params="p1")
        before, prompt, after = r.screens
        self.assertEqual(prompt.page, 0, prompt.dump())
        self.assertIn(PROMPT, [line.rstrip() for line in prompt.lines()], prompt.dump())
        self.assertEqual(after.page, 0)
        self.assertEqual(after.lines(), before.lines(), after.dump())
        self.assertEqual(r.exit_code, 0, r.describe())

    def test_a_start_on_page_1_shows_duv_on_page_0_and_gives_page_1_back(self):
        r = run([SNAP, "q"], start="p1")
        self.assertEqual(r.screens[0].page, 0)
        shows_main_screen(self, r.screens[0])
        self.assertEqual(r.final.page, 1, r.describe())
        self.assertEqual(r.exit_code, 0)


class StartModeTest(unittest.TestCase):
    def test_a_start_in_40_columns_or_graphics_runs_in_80_column_text_and_ends_in_the_start_mode(self):
        for start, mode in (("40", 0x01), ("13", 0x13)):
            with self.subTest(start=start):
                r = run([SNAP, "e", "x", SNAP, "q"], start=start)
                self.assertEqual(r.exit_code, 0, r.describe())
                for screen in r.screens:
                    self.assertEqual(display(screen), (0x03, 80, 25), screen.dump())
                    shows_main_screen(self, screen)
                self.assertEqual(r.final.mode, mode, "after Quit")

    def check_start_mode_comes_back(self, start, expected):
        r = run([SNAP, "c", SNAP, "x", SNAP, "q"], start=start, compiler_params="25")
        before, prompt, after = r.screens
        self.assertEqual(display(before), expected, before.dump())
        shows_main_screen(self, before)
        self.assertEqual(display(prompt), (0x03, 80, 25), "the child left mode 3")
        self.assertEqual(display(after), expected, after.dump())
        self.assertEqual(after.lines(), before.lines(), after.dump())
        self.assertEqual(display(r.final), expected, "after Quit")
        self.assertEqual(r.exit_code, 0, r.describe())

    @only_in("dosbox-x", "DOSBox 0.74's S3 BIOS refuses VESA text mode 108h")
    def test_a_vesa_text_mode_comes_back_after_a_child_that_set_mode_3(self):
        # DOSBox-X records VESA mode 108h as BIOS mode 70h.
        self.check_start_mode_comes_back("08", (0x70, 80, 60))

    @only_in("dosbox", "DOSBox-X's S3 BIOS has no mode 54h")
    def test_an_svga_text_mode_comes_back_after_a_child_that_set_mode_3(self):
        self.check_start_mode_comes_back("54", (0x54, 132, 43))


if __name__ == "__main__":
    unittest.main()
