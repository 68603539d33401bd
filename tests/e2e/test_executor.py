"""The swapping executor in DOSBox, driven through SWAPRUN.EXE.

SWAPRUN runs the command line of its own tail through RunWithSwap and logs to
SWAPRUN.TXT what its hook saw (phases, the store, the break vectors) and
whether its code and a patterned heap block came back intact. The children
(REPORT, MEMFILL, HOOKBRK, TSR, SWPINFO) append what they found to REPORT.TXT;
BIG is a trivial child that needs about 64 KB.
"""

import os
import sys
import unittest
from pathlib import Path

from duvbox import HARNESS_DIR, build_com, only_in, run_dos, text

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from elf32 import Elf32  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
BUILD_DIR = Path(os.environ.get("DUV_BUILD_DIR", ROOT / "build" / "dos"))
PROGRAMS = ["SWAPRUN.EXE", "REPORT.EXE", "MEMFILL.EXE", "HOOKBRK.EXE", "TSR.EXE", "SWPINFO.EXE", "BIG.EXE"]

SWAP_OUT = b"Swapping out..."
ERASE_OUT = b"\r" + b" " * 15 + b"\r"
SWAP_IN = b"\r\nSwapping in..."
ERASE_IN = b"\r" + b" " * 14 + b"\r"
NO_SWAP_STORE_EXIT = 256 - 5
SWAP_FILE_HEADER = 32  # the MZ header before the region in the swap file
# The launcher's options that leave each store as the first one offered.
STORES = {"ems": {}, "xms": {"ems": False}, "file": {"ems": False, "xms": False}}


def programs():
    return {name: BUILD_DIR / name for name in PROGRAMS}


class Run:
    """One DOSBox run and the two logs it left on C:."""

    def __init__(self, program, args="", logs_in=".", **kw):
        kw.setdefault("timeout", 40)
        files = {f"{logs_in}/{name}": path for name, path in programs().items()}
        files.update(kw.pop("files", {}))
        self.result = run_dos(program, args, files=files, **kw)
        self.logs = self.result.drive_c / logs_in
        self.log = self._lines("SWAPRUN.TXT")
        self.report = self._lines("REPORT.TXT")

    def _lines(self, name):
        path = self.logs / name
        return path.read_text().splitlines() if path.exists() else []

    @property
    def phase_numbers(self):
        """The hook's phases in order: 0 before the child, 1 after it, 2 the restore."""
        return [int(line.split()[1]) for line in self.log if line.startswith("phase ")]

    def logged(self, key):
        """The rest of the first log line that starts with key, or None."""
        for line in self.log:
            if line.startswith(key + " "):
                return line[len(key) + 1:]
        return None

    def store(self):
        kind, _, size = self.logged("store").split()
        return kind, int(size)

    def reported(self, key):
        values = [line[len(key) + 1:] for line in self.report if line.startswith(key + "=")]
        return values[0] if len(values) == 1 else values or None

    def describe(self):
        return (self.result.describe() + "\nSWAPRUN.TXT:\n" + "\n".join(self.log) +
                "\nREPORT.TXT:\n" + "\n".join(self.report))


def swaprun(args="", **kw):
    return Run("SWAPRUN.EXE", args, **kw)


def batch_around(command):
    """A batch that runs REPORT.EXE, then command, then REPORT.EXE again."""
    return {"T.BAT": f"@echo off\r\nREPORT.EXE\r\n{command}\r\nREPORT.EXE\r\n".encode()}


def split_reports(report, marker=None):
    """REPORT.TXT of batch_around as (first, the command's, last) reports, each
    a {key: value} dict; with marker, the line the command's child wrote
    instead of a report."""
    starts = [i for i, line in enumerate(report) if line.startswith("TAIL=")]
    if marker is not None:
        starts.insert(1, report.index(marker))
    bounds = starts + [len(report)]
    return [dict(line.split("=", 1) for line in report[a:b] if "=" in line) for a, b in zip(bounds, bounds[1:])]


class EmsStore(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.bare = Run("REPORT.EXE")
        cls.swapped = swaprun("REPORT.EXE one two")

    def test_runs_silently_from_ems(self):
        r = self.swapped
        self.assertEqual(r.result.exit_code, 0, r.describe())
        self.assertEqual(r.store()[0], "ems", r.describe())
        self.assertEqual(r.result.stderr, b"", "no progress messages with an EMS store")
        self.assertEqual(r.phase_numbers, [0, 1, 2], r.describe())
        self.assertEqual(r.logged("result"), "0")
        self.assertEqual(r.logged("intact"), "yes")

    def test_child_gets_its_tail(self):
        self.assertEqual(self.swapped.reported("TAIL"), "[ one two]", self.swapped.describe())

    @only_in("dosbox", "DOSBox-X gives each program's environment a block with about 1 KB to spare, and SWAPRUN's stays below the child: it loses 2.9 KB")
    def test_child_gets_nearly_all_memory(self):
        bare = int(self.bare.reported("LARGEST"))
        swapped = int(self.swapped.reported("LARGEST"))
        self.assertLessEqual(bare - swapped, 2048, f"bare {bare} bytes, through RunWithSwap {swapped}")

    def test_child_gets_the_break_vectors_of_the_prompt(self):
        # So DOS can end it on Ctrl+C: the core ignores breaks only while it
        # copies. INT 23h is the core's note of a break, which goes on to the
        # prompt's handler (the DOSBox-X tests of a make broken off show that).
        r = self.swapped
        self.assertEqual(r.reported("INT1B"), self.bare.reported("INT1B"), r.describe())
        note = Elf32(BUILD_DIR / "SWAPRUN.elf").symbol("NoteBreak")["value"]
        self.assertEqual(int(r.reported("INT23").split(":")[1], 16), note, r.describe())
        self.assertEqual(r.logged("vectors"), "same", "the runtime's handlers are back after the child")


class FileStore(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.swapped = swaprun("SWPINFO.EXE", ems=False, xms=False)

    def test_messages_on_standard_error(self):
        r = self.swapped
        self.assertEqual(r.store()[0], "file", r.describe())
        self.assertEqual(r.result.stderr_writes, [SWAP_OUT, ERASE_OUT, SWAP_IN, ERASE_IN], r.describe())

    def test_swap_file_exists_only_while_the_child_runs(self):
        r = self.swapped
        self.assertEqual(r.logged("result"), "0", r.describe())
        info = r.reported("SWAPFILE")
        self.assertTrue(info and info.startswith("present SIZE="), r.describe())
        # DOSBox shows the host file, whose last partial buffer it has not
        # written yet; the full size is checked on the file an emergency end
        # leaves behind.
        size = int(info.split()[1].split("=")[1])
        self.assertTrue(0 < size <= r.store()[1] + SWAP_FILE_HEADER, r.describe())
        self.assertFalse((r.result.drive_c / "DUV.SWP").exists(), "deleted after the run")
        self.assertEqual(r.logged("intact"), "yes")

    def test_too_few_free_ems_pages_lead_to_the_file(self):
        free = int(Run("REPORT.EXE").reported("EMSFREE"))
        r = swaprun("SWPINFO.EXE", ems_pages=free - 1)
        self.assertEqual(r.store()[0], "file", r.describe())
        self.assertTrue(r.reported("SWAPFILE").startswith("present"), r.describe())
        self.assertEqual(r.result.stderr_writes, [SWAP_OUT, ERASE_OUT, SWAP_IN, ERASE_IN],
                         "the messages stay on when the store is the file")

    def test_small_disk_runs_nothing(self):
        r = swaprun("REPORT.EXE", ems=False, xms=False, freesize_mb=0)
        self.assertEqual(r.result.exit_code, NO_SWAP_STORE_EXIT, r.describe())
        self.assertEqual(r.logged("result"), "-5")
        self.assertEqual(r.phase_numbers, [], "no hook without a store")
        self.assertEqual(r.report, [], "the child did not run")
        self.assertEqual(r.result.stderr, b"")
        self.assertFalse((r.result.drive_c / "DUV.SWP").exists())


class EmsWithoutTheMove(unittest.TestCase):
    def test_an_ems_3_2_manager_gets_the_region_page_by_page(self):
        # EMS32.COM refuses EMS 4.0's move-region and counts the page maps.
        files = {"EMS32.COM": build_com(HARNESS_DIR / "fixtures" / "ems32.asm"),
                 "T.BAT": b"@echo off\r\nEMS32.COM\r\nSWAPRUN.EXE MEMFILL.EXE\r\nEMS32.COM\r\n"}
        r = Run("Z:\\COMMAND.COM", "/C T.BAT", files=files, run_to_end=True)
        self.assertEqual(r.store()[0], "ems", r.describe())
        self.assertEqual(r.logged("intact"), "yes", r.describe())
        self.assertEqual(r.logged("result"), "0")
        pages = -(-r.store()[1] // 16384)
        self.assertEqual(r.result.stderr.decode(), f"refused 0001 mapped {2 * pages:04X}",
                         "one refused move out, then every page mapped once each way: "
                         "the swap-in does not ask for the move the swap-out was refused")


class ResidentStack(unittest.TestCase):
    """The core keeps 80 bytes of its stack free for what DOS and its hooks
    push on the swap-out, the EXEC and the swap-in: the deepest run measured
    uses 38 of them (DOSBox-X, the swap file), and at least 40 are the margin
    (executor/swap_core.asm)."""
    MEASURED = 40

    def test_no_run_goes_deeper_than_the_measured_worst_case(self):
        ems32 = {"EMS32.COM": build_com(HARNESS_DIR / "fixtures" / "ems32.asm"),
                 "T.BAT": b"@echo off\r\nEMS32.COM\r\nSWAPRUN.EXE MEMFILL.EXE\r\nEMS32.COM\r\n"}
        runs = {store: lambda o=options: swaprun("REPORT.EXE", **o) for store, options in STORES.items()}
        runs["ems page by page"] = lambda: Run("Z:\\COMMAND.COM", "/C T.BAT", files=ems32, run_to_end=True)
        runs["file, through the interpreter"] = lambda: swaprun("/S REPORT.EXE", **STORES["file"])
        for name, run in runs.items():
            with self.subTest(name):
                r = run()
                self.assertEqual(r.logged("intact"), "yes", r.describe())
                self.assertLessEqual(int(r.logged("stack")), self.MEASURED, r.describe())


class XmsStore(unittest.TestCase):
    """With EMS off, or with too few pages, the region goes to XMS."""

    @classmethod
    def setUpClass(cls):
        cls.swapped = Run("Z:\\COMMAND.COM", "/C T.BAT", ems=False, run_to_end=True,
                          files=batch_around("SWAPRUN.EXE SWPINFO.EXE\r\nSWAPRUN.EXE /R:3 REPORT.EXE"))

    def test_runs_silently_with_no_swap_file(self):
        r = self.swapped
        self.assertEqual(r.store()[0], "xms", r.describe())
        self.assertEqual(r.result.stderr, b"", "no progress messages with an XMS store")
        self.assertIn("SWAPFILE=absent", r.report, r.describe())
        self.assertEqual(r.phase_numbers[:3], [0, 1, 2])
        self.assertEqual(r.logged("result"), "0")
        self.assertNotIn("intact no", r.log)

    def test_free_xms_is_back_after_every_run(self):
        r = self.swapped
        first, *children = [int(v) for v in r.reported("XMSFREE")]
        last = children.pop()
        self.assertEqual(len(children), 3, r.describe())
        size_kb = -(-r.store()[1] // 1024)
        for during in children:
            self.assertLessEqual(during, first - size_kb, "the block is held while the child runs")
        self.assertEqual(last, first, r.describe())

    @only_in("dosbox", "DOSBox-X gives each program's environment a block with about 1 KB to spare, and SWAPRUN's stays below the child: it loses 2.9 KB")
    def test_child_gets_nearly_all_memory(self):
        bare, *swapped = [int(v) for v in self.swapped.reported("LARGEST")][:-1]
        for largest in swapped:
            self.assertLessEqual(bare - largest, 2048, f"bare {bare} bytes, through RunWithSwap {largest}")

    @only_in("dosbox", "EMS pages and XMS come from one pool of 4 KB pages")
    def test_too_few_ems_pages_lead_to_xms(self):
        # DOSBox draws EMS pages (16 KB) and XMS (4 KB pages) from one pool. A
        # region of 37 KB needs 3 EMS pages but only 37 KB of XMS: with 40 KB
        # left in the pool, EMS has 2 pages to give and XMS enough.
        free_kb = int(Run("REPORT.EXE").reported("XMSFREE"))
        left = Run("REPORT.EXE", xms_kb=free_kb - 40)
        self.assertEqual((left.reported("EMSFREE"), left.reported("XMSFREE")), ("2", "40"), left.describe())
        r = swaprun("/K:200 REPORT.EXE", xms_kb=free_kb - 40)
        kind, size = r.store()
        self.assertTrue(2 * 16384 < size <= 40 * 1024, r.describe())
        self.assertEqual(kind, "xms", r.describe())
        self.assertEqual(r.logged("intact"), "yes")

    def test_too_little_xms_leads_to_the_file(self):
        free_kb = int(Run("REPORT.EXE", ems=False).reported("XMSFREE"))
        r = swaprun("SWPINFO.EXE", ems=False, xms_kb=free_kb - 16)
        self.assertEqual(r.store()[0], "file", r.describe())
        self.assertTrue(r.reported("SWAPFILE").startswith("present"), r.describe())
        self.assertEqual(r.result.stderr_writes, [SWAP_OUT, ERASE_OUT, SWAP_IN, ERASE_IN],
                         "the messages stay on when the store is the file")
        self.assertEqual(r.logged("intact"), "yes")


class HostileChildren(unittest.TestCase):
    def test_child_that_overwrites_all_its_memory(self):
        for store, options in STORES.items():
            with self.subTest(store=store):
                r = swaprun("MEMFILL.EXE", **options)
                self.assertEqual(r.store()[0], store, r.describe())
                filled = int(r.reported("FILLED").split()[0])
                self.assertGreater(filled, 600_000, r.describe())
                self.assertEqual(r.logged("intact"), "yes", r.describe())
                self.assertEqual(r.logged("result"), "0")
                self.assertEqual(r.phase_numbers, [0, 1, 2])
                self.assertEqual(r.result.exit_code, 0)

    def test_child_that_leaves_break_hooked(self):
        r = swaprun("HOOKBRK.EXE")
        self.assertIn("HOOKED", r.report, r.describe())
        self.assertEqual(r.logged("vectors"), "same", r.describe())
        self.assertEqual(r.logged("intact"), "yes")

    def test_child_that_stays_resident_ends_the_program(self):
        r = swaprun("TSR.EXE")
        self.assertEqual(r.report, ["RESIDENT"], r.describe())
        self.assertEqual(r.result.exit_code, 1, r.describe())
        self.assertEqual(r.phase_numbers, [0], "neither hook nor program runs after the refused grow")
        self.assertIsNone(r.logged("result"))

    def test_emergency_end_restores_break_and_gives_back_ems(self):
        for store in ("ems", "xms"):
            with self.subTest(store=store):
                r = Run("Z:\\COMMAND.COM", "/C T.BAT", files=batch_around("SWAPRUN.EXE TSR.EXE"), run_to_end=True,
                        **STORES[store])
                self.assertIn("RESIDENT", r.report, r.describe())
                self.assertEqual(r.store()[0], store, r.describe())
                before, _, after = split_reports(r.report, "RESIDENT")
                for key in ("EMSFREE", "XMSFREE", "INT1B", "INT23"):
                    self.assertEqual(after[key], before[key], key + "\n" + r.describe())

    def test_emergency_end_says_why_and_deletes_the_swap_file(self):
        r = swaprun("TSR.EXE", ems=False, xms=False)
        self.assertEqual(r.result.exit_code, 1, r.describe())
        self.assertEqual(r.result.stderr_writes, [SWAP_OUT, ERASE_OUT, b"\r\nChild stayed resident: DUV ends.\r\n"],
                         "no swap-in after a refused grow")
        self.assertEqual(sorted(p.name for p in r.result.drive_c.iterdir() if p.suffix.upper() == ".SWP"), [])


class LittleMemory(unittest.TestCase):
    """Under a launcher that leaves only some KB; BIG.EXE needs about 64 KB."""

    def test_swapping_makes_room_for_the_child(self):
        plain = swaprun("/P BIG.EXE", leave_kb=80)
        self.assertEqual(plain.logged("result"), "8", "without swapping there is no room: " + plain.describe())
        swapped = swaprun("BIG.EXE", leave_kb=80)
        self.assertEqual(swapped.logged("result"), "0", swapped.describe())
        self.assertEqual(swapped.logged("intact"), "yes")

    def test_child_that_does_not_fit_is_a_dos_error(self):
        r = swaprun("BIG.EXE", leave_kb=48)
        self.assertEqual(r.logged("result"), "8", r.describe())
        self.assertEqual(r.phase_numbers, [0, 1, 2])
        self.assertEqual(r.logged("intact"), "yes")
        self.assertEqual(r.result.exit_code, 8)


class Commands(unittest.TestCase):
    def test_interactive_interpreter(self):
        r = swaprun("", keys=text("exit\r"))
        self.assertEqual(r.phase_numbers, [0, 2], r.describe())
        self.assertEqual(r.logged("result"), "0")
        self.assertEqual(r.logged("intact"), "yes")

    def test_missing_comspec_is_a_dos_error(self):
        r = swaprun("/S", pre_commands=["set COMSPEC="])
        self.assertEqual(r.phase_numbers, [0, 1, 2], r.describe())
        self.assertIn(r.logged("result"), ("2", "3"), r.describe())
        self.assertEqual(r.logged("intact"), "yes")

    def test_command_through_the_interpreter(self):
        r = swaprun("/S REPORT.EXE x y")
        self.assertEqual(r.reported("TAIL"), "[ x y]", r.describe())
        self.assertEqual(r.phase_numbers, [0, 1, 2])
        self.assertEqual(r.logged("result"), "0")

    def test_program_is_taken_exactly_as_written(self):
        for command in ("REPORT one", "\\NOWHERE\\REPORT.EXE"):
            with self.subTest(command=command):
                r = swaprun(command)
                self.assertIn(r.logged("result"), ("2", "3"), r.describe())
                self.assertEqual(r.report, [], "no default extension, no search")
                self.assertEqual(r.phase_numbers, [0, 1, 2])
                self.assertEqual(r.logged("intact"), "yes")

    def test_current_directory_and_path_are_inherited(self):
        r = swaprun("REPORT.EXE", env={"PATH": "C:\\TOOLS;Z:\\"}, cwd="\\WORK", logs_in="WORK")
        self.assertEqual(r.reported("CWD"), "C:\\WORK", r.describe())
        self.assertEqual(r.reported("PATH"), "C:\\TOOLS;Z:\\")


if __name__ == "__main__":
    unittest.main()
