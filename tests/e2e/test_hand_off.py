"""OS Shell and the screen around child programs."""

import unittest

from duvbox import SNAP, text
from shell_session import config_file, highlighted, program, run_shell, type_source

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

    def test_missing_comspec_shows_the_key_prompt(self):
        r = run(["o", SNAP, "x", SNAP, "q"], project(), env={"COMSPEC": ""})
        prompt, after = r.screens
        self.assertEqual(prompt.text(1).rstrip(), BANNER)
        self.assertIn(PROMPT, [line.rstrip() for line in prompt.lines()], prompt.dump())
        self.assertEqual(highlighted(after), "OS Shell")
        self.assertEqual(r.exit_code, 0)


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
