"""OS Shell and the screen around child programs."""

import math
import unittest

from duvbox import SNAP, only_in, text
from shell_session import config_file, highlighted, program, program_sizes, run_shell, type_source

BANNER = " *** Enter EXIT to return to DUV ***"
PROMPT = "Press Any Key to Continue..."


def project(source_dir=""):
    return {
        "HELLO.PAS": b"",
        "SRC/HELLO.PAS": b"",
        "SUB/X.TXT": b"",
        "REPORT.EXE": program("REPORT.EXE"),
        "DUV_PAS.CFG": config_file(source_dir, "", "C:\\REPORT.EXE"),
    }


def run(keys, files, **kwargs):
    return run_shell(type_source("HELLO.PAS") + list(keys), files=files, project=False, **kwargs)


class OsShellTest(unittest.TestCase):
    def test_banner_then_exit_returns_straight_to_the_shell(self):
        r = run([SNAP, "o", SNAP] + text("exit\r") + [SNAP, "q"], project())
        before, shell, after = r.screens
        self.assertEqual(shell.text(1).rstrip(), BANNER, shell.dump())
        self.assertNotEqual(shell.text(2).strip(), "", "the interpreter starts on row 2")
        self.assertIn("C:\\>", shell, shell.dump())
        self.assertEqual(after.lines()[:5], before.lines()[:5])
        self.assertEqual(after.lines()[19:], before.lines()[19:])
        self.assertEqual(highlighted(after), "OS Shell")
        self.assertNotIn(PROMPT, "".join(after.lines()))
        self.assertEqual(r.exit_code, 0, r.describe())

    def test_current_directory_is_the_work_directory_again_after_the_shell(self):
        r = run(["o"] + text("cd \\sub\rexit\r") + ["e", "x", "q"], project("C:\\SRC\\"))
        report = (r.drive_c / "SRC" / "REPORT.TXT").read_bytes().decode()
        self.assertIn("CWD=C:\\SRC", report)
        self.assertFalse((r.drive_c / "SUB" / "REPORT.TXT").exists())

    def test_missing_comspec_is_reported_over_the_main_screen(self):
        r = run(["o", SNAP, "x", SNAP, "q"], project(), env={"COMSPEC": ""})
        notice, after = r.screens
        self.assertIn(" Cannot run the command interpreter: COMSPEC is not set. Press Any Key. ", notice.text(13),
                      notice.dump())
        self.assertNotIn(PROMPT, "".join(notice.lines()))
        self.assertEqual(highlighted(after), "OS Shell")
        self.assertEqual(r.exit_code, 0)


def leave_kb_for_heap(heap_bytes):
    """Conventional memory that leaves DUVSHELL about heap_bytes of heap: its
    PSP, image, .bss and stack, and the environment copy DOS takes first."""
    sizes = program_sizes("DUVSHELL")
    code, data, bss, stack = (sizes[k] for k in ("code", "data", "bss", "stack"))
    image = 256 + (code + 15) // 16 * 16 + 16 + data + bss + stack
    return math.ceil((image + heap_bytes + 160) / 1024)


class LowMemoryTest(unittest.TestCase):
    @only_in("dosbox", "the memory left is reckoned with DOSBox 0.74's environment copy; DOSBox-X's is 1 KB larger")
    def test_without_room_for_the_screen_buffer_the_main_screen_is_painted_again(self):
        # About 1.5 KB of heap: the menu fits, the 4,000-byte screen buffer does not.
        r = run([SNAP, "e", "x", SNAP, "q"], project(), leave_kb=leave_kb_for_heap(1500))
        before, after = r.screens
        self.assertEqual(after.lines(), before.lines(), after.dump())
        self.assertEqual(highlighted(after), "Edit")
        self.assertIn("TAIL=[ HELLO.PAS ]", (r.drive_c / "REPORT.TXT").read_text())
        self.assertEqual(r.exit_code, 0)


class StartUpFailureTest(unittest.TestCase):
    def start(self, memory):
        """DUVSHELL started with about memory bytes: whole KB left free, less an
        environment string that takes off a few bytes at a time."""
        kb, short = -(-memory // 1024), -memory % 1024
        r = run_shell([SNAP, "q"], leave_kb=kb, env={"PAD": "x" * (short + 1)})
        if r.exec_error is not None:
            return "not loaded"
        if r.exit_code == 0:
            self.assertEqual(len(r.screens), 1, r.describe())
            return None
        lines = [line.rstrip() for line in r.final.lines()]
        self.assertEqual(r.exit_code, 1, r.describe())
        self.assertRegex(lines[0], r"^Error initializing (menu|entry screen): 8$", r.describe())
        self.assertEqual(lines[1:], [""] * 24, "nothing else on the screen")
        return lines[0]

    @only_in("dosbox", "DOSBox-X puts environments of some sizes elsewhere, so padding one does not take memory off evenly")
    def test_a_screen_that_cannot_be_built_at_start_up_is_reported_alone_on_a_cleared_screen(self):
        # Memory for the menu but not for the source-file window is a band of a
        # few hundred bytes: search for where the start begins to succeed.
        step = 64
        low, high = (leave_kb_for_heap(0) - 1) * 1024, leave_kb_for_heap(6000) * 1024
        self.assertIsNotNone(self.start(low), "too little memory fails")
        self.assertIsNone(self.start(high), "enough memory starts")
        while high - low > step:
            middle = (low + high) // 2 // step * step
            if self.start(middle) is None:
                high = middle
            else:
                low = middle
        self.assertEqual(self.start(low), "Error initializing entry screen: 8", "the band just short of enough")


class TallScreenTest(unittest.TestCase):
    def test_a_50_row_screen_is_saved_and_restored_whole(self):
        # The main screen paints rows 1 to 25; the interpreter fills rows below.
        keys = [SNAP, "o"] + text("echo a\r") * 16 + [SNAP] + text("exit\r") + [SNAP, "q"]
        r = run(keys, project(), screen_rows=50)
        before, shell, after = r.screens
        self.assertEqual((before.rows, after.rows), (50, 50))
        self.assertEqual(before.text(26), " " * 80, "nothing painted below row 25")
        self.assertIn("a", shell.text(45), shell.dump())
        self.assertEqual(after.lines(), before.lines(), after.dump())
        self.assertEqual(r.exit_code, 0)


class KeyPromptTest(unittest.TestCase):
    def test_an_extended_key_ends_the_wait_and_leaves_nothing_behind(self):
        # Up ends the first wait; the second run still stops at its prompt.
        r = run(["e", "Up", "e", SNAP, "x", "q"], project())
        self.assertIn(PROMPT, [line.rstrip() for line in r.screens[0].lines()], r.screens[0].dump())
        self.assertEqual(r.exit_code, 0)

    def test_tool_screen_has_no_banner(self):
        r = run(["e", SNAP, "x", "q"], project())
        self.assertNotIn(BANNER.strip(), "".join(r.screens[0].lines()))
        self.assertTrue(r.screens[0].text(1).startswith("TAIL=[ HELLO.PAS ]"), r.screens[0].dump())


if __name__ == "__main__":
    unittest.main()
