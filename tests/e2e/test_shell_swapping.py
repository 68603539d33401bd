"""DUVSHELL swapped out around its tools: each store, a child that overwrites
its memory, one that stays resident, and a disk with no room for the swap file."""

import itertools
import unittest

from pathlib import Path

from duvbox import BREAK, SNAP, build_com, default_emulator, only_in, run_dos
from shell_session import config_file, highlighted, program, run_shell, type_source

SWAP_OUT = b"Swapping out..."
ERASE_OUT = b"\r" + b" " * 15 + b"\r"
SWAP_IN = b"\r\nSwapping in..."
ERASE_IN = b"\r" + b" " * 14 + b"\r"
# What a child started from DUVSHELL may get less than at the bare prompt under
# the same launcher, in bytes (the MCB, PSP and resident part of DUVSHELL, and
# its environment): with the emulator's own environment, and with a configured
# Path of 65 characters. DOSBox-X gives each child's environment 1 KB to
# spare, and puts the shell's own in such a block below the shell: once the
# shell has moved its environment, the resident part runs there.
CHILD_LOSS_MAX = {"dosbox": 1280, "dosbox-x": 1536}
CHILD_LOSS_WITH_PATH_MAX = {"dosbox": 1488, "dosbox-x": 1792}
# The same with an upper memory block for the resident part: DUVSHELL's MCB and PSP.
CHILD_LOSS_WITH_UPPER_MAX = 512
LONG_PATH = ";C:\\DEVELOP\\BIN;C:\\DEVELOP\\TOOLS;C:\\LANGUAGE\\BIN;C:\\UTILS;C:\\BATS"
CHILDREN = Path(__file__).resolve().parents[1] / "programs" / "children"
# The launcher's options that leave each store as the first one offered.
STORES = {"ems": {}, "xms": {"ems": False}, "file": {"ems": False, "xms": False}}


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


def values(r, key):
    return [line.split("=", 1)[1] for line in report(r) if line.startswith(key + "=")]


def run_between_reports(keys, files, **kwargs):
    """DUVSHELL from a batch that runs REPORT.EXE before and after it."""
    files = dict(files, **{"T.BAT": b"@echo off\r\nREPORT.EXE\r\nDUVSHELL.EXE\r\nREPORT.EXE\r\n",
                           "DUVSHELL.EXE": program("DUVSHELL.EXE")})
    return run_dos("Z:\\COMMAND.COM", "/C T.BAT", keys=type_source("HELLO.PAS") + list(keys), files=files,
                   run_to_end=True, **kwargs)


class StoreTest(unittest.TestCase):
    @only_in("dosbox", "DOSBox-X leaves some 30 KB less conventional memory free at the prompt")
    def test_ems_store_is_silent_and_leaves_the_child_nearly_all_memory(self):
        r = run(["e", "x", "q"], project("C:\\REPORT.EXE"))
        self.assertEqual(r.stderr, b"")
        largest = [int(line[8:]) for line in report(r) if line.startswith("LARGEST=")]
        self.assertEqual(len(largest), 1, report(r))
        self.assertGreater(largest[0], 620000)

    def test_a_child_gets_all_but_the_resident_part_and_nothing_is_left_behind(self):
        assert len(LONG_PATH) == 65
        cases = [("own environment", "", CHILD_LOSS_MAX), ("65-character Path", LONG_PATH, CHILD_LOSS_WITH_PATH_MAX)]
        for label, path, limits in cases:
            with self.subTest(label):
                files = dict(project("C:\\REPORT.EXE"), **{"DUV_PAS.CFG": config_file("", path, "C:\\REPORT.EXE")})
                r = run_between_reports(["e", "x", "q"], files, umb=False)
                before, child, after = (int(v) for v in values(r, "LARGEST"))
                self.assertLessEqual(before - child, limits[default_emulator()], f"bare {before}, from DUVSHELL {child}")
                self.assertEqual(after, before, "DUVSHELL leaves no memory taken")

    def test_with_upper_memory_the_child_loses_only_the_psp_and_finds_the_prompts_link_and_strategy(self):
        # XMS held by the launcher leaves the swap file the store while the
        # upper memory blocks are there.
        free_kb = int(values(run_dos("REPORT.EXE", files={"REPORT.EXE": program("REPORT.EXE")}, ems=False),
                             "XMSFREE")[0])
        stores = {"ems": {}, "xms": {"ems": False}, "file": {"ems": False, "xms_kb": free_kb - 64}}
        # As DOS starts (not linked, first fit), and as UMBSET.COM leaves them (linked, best fit).
        setups = {"as DOS starts": "", "linked, best fit": "UMBSET.COM\r\n"}
        for (store, options), (setup, first) in itertools.product(stores.items(), setups.items()):
            with self.subTest(store=store, setup=setup):
                batch = f"@echo off\r\n{first}REPORT.EXE\r\nDUVSHELL.EXE\r\nREPORT.EXE\r\n".encode()
                files = dict(project("C:\\REPORT.EXE"), **{"T.BAT": batch, "DUVSHELL.EXE": program("DUVSHELL.EXE"),
                                                         "UMBSET.COM": build_com(CHILDREN / "umbset.asm")})
                r = run_dos("Z:\\COMMAND.COM", "/C T.BAT", keys=type_source("HELLO.PAS") + ["e", "x", "q"],
                            files=files, run_to_end=True, **options)
                self.assertEqual(SWAP_OUT in r.stderr, store == "file", r.describe())
                before, child, after = (int(v) for v in values(r, "LARGEST"))
                self.assertLessEqual(before - child, CHILD_LOSS_WITH_UPPER_MAX, f"bare {before}, from DUVSHELL {child}")
                self.assertEqual(after, before, "DUVSHELL leaves no memory taken")
                upper_before, upper_child, upper_after = values(r, "UPPER")
                self.assertEqual(upper_child.split()[:2], upper_before.split()[:2], "the link and the strategy")
                self.assertEqual(upper_after, upper_before, "the upper memory block is given back")
                if setup == "linked, best fit":
                    self.assertEqual(upper_before.split()[:2], ["1", "0001"])

    def test_a_hook_with_a_deep_stack_on_the_exec_harms_no_run(self):
        # DEEPHOOK, resident before DUVSHELL, uses 174 bytes of the resident
        # stack at each EXEC: more than lies above the start place.
        files = dict(project("C:\\REPORT.EXE"), **{
            "DEEPHOOK.COM": build_com(CHILDREN / "deephook.asm"),
            "T.BAT": b"@echo off\r\nDEEPHOOK.COM\r\nDUVSHELL.EXE\r\n",
            "DUVSHELL.EXE": program("DUVSHELL.EXE")})
        for store, options in STORES.items():
            with self.subTest(store=store):
                keys = type_source("HELLO.PAS") + ["e", "x", "e", "x", SNAP, "q"]
                r = run_dos("Z:\\COMMAND.COM", "/C T.BAT", keys=keys, files=files, run_to_end=True, **options)
                self.assertEqual(len(values(r, "LARGEST")), 2, r.describe())
                self.assertEqual(highlighted(r.screens[0]), "Edit", r.describe())
                self.assertEqual(r.exit_code, 0, r.describe())

    def test_without_ems_the_hidden_swap_file_is_used_with_its_messages(self):
        r = run(["e", "x", "q"], project("C:\\SWPINFO.EXE"), ems=False, xms=False)
        self.assertEqual(r.stderr_writes, [SWAP_OUT, ERASE_OUT, SWAP_IN, ERASE_IN])
        self.assertIn("SWAPFILE=present", "\n".join(report(r)))
        self.assertFalse((r.drive_c / "DUV.SWP").exists(), "gone after the run")

    def test_with_ems_or_xms_no_swap_file_appears_and_the_store_is_given_back(self):
        # (store, the other store switched off, the free count it reports, how much less it must be during the run)
        cases = [("EMS", {"xms": False}, "EMSFREE", 0), ("XMS", {"ems": False}, "XMSFREE", 64)]
        files = project("C:\\SWPINFO.EXE", compiler="C:\\REPORT.EXE")
        for store, switches, free, margin in cases:
            with self.subTest(store=store):
                r = run_between_reports(["e", "x", "c", "x", "q"], files, **switches)
                self.assertEqual(r.stderr, b"", f"no messages with an {store} store")
                self.assertEqual(values(r, "SWAPFILE"), ["absent"], report(r))
                before, during, after = (int(v) for v in values(r, free))
                self.assertLess(during, before - margin, f"DUVSHELL's region is in {store} while the compiler runs")
                self.assertEqual(after, before)
                self.assertEqual(r.exit_code, 0, r.describe())

    def test_a_full_disk_and_no_ems_run_nothing_say_so_and_leave_the_screen(self):
        # HELLO.PAS is first in the recent list already: the full disk has no list to save.
        files = dict(project("C:\\REPORT.EXE"), **{"DUVRECNT.LST": b"C:\\HELLO.PAS\r\n"})
        r = run([SNAP, "e", SNAP, "x", SNAP, "q"], files, ems=False, xms=False, freesize_mb=0)
        before, notice, after = r.screens
        self.assertIn(" Cannot run C:\\REPORT.EXE: no room to swap DUV out. Press Any Key. ", notice.text(13),
                      notice.dump())
        self.assertEqual(after.lines(), before.lines())
        self.assertEqual(highlighted(after), "Edit")
        self.assertEqual(report(r), [])
        self.assertEqual(r.stderr, b"")
        self.assertEqual(r.exit_code, 0)


class BreakTest(unittest.TestCase):
    def test_ctrl_break_at_the_key_prompt_ends_with_255_and_gives_the_store_back(self):
        for store, options in STORES.items():
            with self.subTest(store=store):
                r = run(["e", BREAK, "q"], project("C:\\REPORT.EXE"), **options)
                self.assertEqual(r.exit_code, 255, r.describe())
                self.assertIn("^C", "\n".join(r.final.lines()))
                self.assertFalse((r.drive_c / "DUV.SWP").exists())

    def test_free_ems_and_xms_are_back_after_ctrl_break_at_the_key_prompt(self):
        for store, key in (("ems", "EMSFREE"), ("xms", "XMSFREE")):
            with self.subTest(store=store):
                r = run_between_reports(["e", BREAK, "q"], project("C:\\REPORT.EXE"), **STORES[store])
                before, during, after = (int(v) for v in values(r, key))
                self.assertLess(during, before, report(r))
                self.assertEqual(after, before, report(r))


class HostileChildTest(unittest.TestCase):
    def test_the_shell_comes_back_intact_after_a_child_that_fills_memory(self):
        for store, options in STORES.items():
            with self.subTest(store=store):
                keys = [SNAP, "e", "x", SNAP, "c", "x", "s", SNAP, "Esc", "q"]
                r = run(keys, project("C:\\MEMFILL.EXE"), **options)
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
