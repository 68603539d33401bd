"""DUVSHELL swapped out around its tools: both stores, a child that overwrites
its memory, one that stays resident, and a disk with no room for the swap file."""

import unittest

from duvbox import BREAK, SNAP
from shell_session import config_file, highlighted, program, run_shell, type_source

SWAP_OUT = b"Swapping out..."
ERASE_OUT = b"\r" + b" " * 15 + b"\r"
SWAP_IN = b"\r\nSwapping in..."
ERASE_IN = b"\r" + b" " * 14 + b"\r"


def project(editor, compiler="C:\\REPORT.EXE"):
    return {
        "HELLO.PAS": b"",
        "REPORT.EXE": program("REPORT.EXE"),
        "MEMFILL.EXE": program("MEMFILL.EXE"),
        "SWPINFO.EXE": program("SWPINFO.EXE"),
        "TSR.EXE": program("TSR.EXE"),
        "DUV_PAS.CFG": config_file("", "", editor, "", compiler),
    }


def run(keys, files, **kwargs):
    return run_shell(type_source("HELLO.PAS") + list(keys), files=files, project=False, **kwargs)


def report(r):
    path = r.drive_c / "REPORT.TXT"
    return path.read_bytes().decode("cp437").splitlines() if path.exists() else []


class StoreTest(unittest.TestCase):
    def test_ems_store_is_silent_and_leaves_the_child_nearly_all_memory(self):
        r = run(["e", "x", "q"], project("C:\\REPORT.EXE"))
        self.assertEqual(r.stderr, b"")
        largest = [int(line[8:]) for line in report(r) if line.startswith("LARGEST=")]
        self.assertEqual(len(largest), 1, report(r))
        self.assertGreater(largest[0], 620000)

    def test_without_ems_the_hidden_swap_file_is_used_with_its_messages(self):
        r = run(["e", "x", "q"], project("C:\\SWPINFO.EXE"), ems=False)
        self.assertEqual(r.stderr_writes, [SWAP_OUT, ERASE_OUT, SWAP_IN, ERASE_IN])
        self.assertIn("SWAPFILE=present", "\n".join(report(r)))
        self.assertFalse((r.drive_c / "DUV.SWP").exists(), "gone after the run")

    def test_a_full_disk_and_no_ems_run_nothing_and_leave_the_screen(self):
        r = run([SNAP, "e", SNAP, "q"], project("C:\\REPORT.EXE"), ems=False, freesize_mb=0)
        before, after = r.screens
        self.assertEqual(after.lines(), before.lines())
        self.assertEqual(highlighted(after), "Edit")
        self.assertEqual(report(r), [])
        self.assertEqual(r.stderr, b"")
        self.assertEqual(r.exit_code, 0)


class BreakTest(unittest.TestCase):
    def test_ctrl_break_at_the_key_prompt_ends_with_255_and_gives_the_store_back(self):
        for ems in (True, False):
            with self.subTest(ems=ems):
                r = run(["e", BREAK, "q"], project("C:\\REPORT.EXE"), ems=ems)
                self.assertEqual(r.exit_code, 255, r.describe())
                self.assertIn("^C", "\n".join(r.final.lines()))
                self.assertFalse((r.drive_c / "DUV.SWP").exists())


class HostileChildTest(unittest.TestCase):
    def test_the_shell_comes_back_intact_after_a_child_that_fills_memory(self):
        for ems in (True, False):
            with self.subTest(ems=ems):
                keys = [SNAP, "e", "x", SNAP, "c", "x", "s", SNAP, "Esc", "q"]
                r = run(keys, project("C:\\MEMFILL.EXE"), ems=ems)
                before, after, setup = r.screens
                self.assertEqual(after.lines(), before.lines())
                self.assertIn("Configuration for PAS", setup.text(2))
                self.assertIn("TAIL=[ HELLO.PAS ]", report(r))
                self.assertEqual(r.exit_code, 0, r.describe())

    def test_a_child_that_stays_resident_ends_the_shell_with_exit_code_1(self):
        r = run(["e", "x", "q"], project("C:\\TSR.EXE"))
        self.assertEqual(r.exit_code, 1, r.describe())


if __name__ == "__main__":
    unittest.main()
