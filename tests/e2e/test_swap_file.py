"""The swap file under children that change directory, and under a second
DUVSHELL started from the first: made and deleted by its full name, never
shared."""

import unittest
from pathlib import Path

from duvbox import SNAP, build_com, text
from shell_session import config_file, highlighted, program, run_shell, type_source

CHILDREN = Path(__file__).resolve().parents[1] / "programs" / "children"
FILE_STORE = dict(ems=False, xms=False)


def project(editor, editor_params=""):
    return {
        "HELLO.PAS": b"",
        "SUB/X.TXT": b"",
        "REPORT.EXE": program("REPORT.EXE"),
        "CHDIR.COM": build_com(CHILDREN / "chdir.asm"),
        "DUV_PAS.CFG": config_file("", "", editor, editor_params, "C:\\REPORT.EXE"),
    }


def swap_files(r):
    return sorted(str(p.relative_to(r.drive_c)) for p in r.drive_c.rglob("*") if p.suffix.upper() == ".SWP")


class FullNameTest(unittest.TestCase):
    def test_no_swap_file_stays_behind_a_child_that_changes_directory(self):
        runs = {
            "tool": (["e", "x", "q"], project("C:\\CHDIR.COM", "\\SUB")),
            "OS Shell": (["o"] + text("cd \\sub\rexit\r") + ["q"], project("C:\\REPORT.EXE")),
        }
        for name, (keys, files) in runs.items():
            with self.subTest(child=name):
                r = run_shell(type_source("HELLO.PAS") + keys, files=files, project=False, **FILE_STORE)
                self.assertEqual(r.exit_code, 0, r.describe())
                self.assertEqual(swap_files(r), [])
                self.assertEqual(r.stderr.count(b"Swapping in..."), r.stderr.count(b"Swapping out..."))


class NestedShellTest(unittest.TestCase):
    def test_a_shell_started_from_os_shell_leaves_the_outer_swap_file_alone(self):
        inner = type_source("HELLO.PAS") + ["e", "x", "q"]
        keys = type_source("HELLO.PAS") + ["o"] + text("C:\\DUVSHELL.EXE\r") + inner + text("exit\r") + [SNAP, "q"]
        r = run_shell(keys, files=project("C:\\REPORT.EXE"), project=False, enter=False, **FILE_STORE)
        self.assertEqual(r.exit_code, 0, r.describe())
        self.assertEqual(highlighted(r.screens[0]), "OS Shell", r.screens[0].dump())
        self.assertEqual(swap_files(r), [])
        report = (r.drive_c / "REPORT.TXT").read_bytes().decode("cp437")
        self.assertIn("TAIL=[ HELLO.PAS ]", report, "the inner shell ran its tool")


if __name__ == "__main__":
    unittest.main()
