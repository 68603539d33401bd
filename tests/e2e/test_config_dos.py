"""The configuration file, its application and the environment block on real DOS, through CFGTEST.EXE.

CFGTEST carries out the words of its command line in order (see tests/programs/config/main.cpp) and
reports on standard error; a load reports the menu key of each tool it enables or disables.
"""

import os
import tempfile
import unittest
from pathlib import Path

from diskette import diskette_files, make_diskette
from duvbox import only_in, run_dos

ROOT = Path(__file__).resolve().parents[2]
BUILD_DIR = Path(os.environ.get("DUV_BUILD_DIR", ROOT / "build" / "dos"))
PROGRAM_PATH = "C:\\CFGTEST.EXE"
CRLF = b"\r\n"
EDIT, COMPILE, LINK, DEBUG = 1, 2, 3, 5


def config_file(*lines):
    return b"".join(line + CRLF for line in lines)


def run_probe(words, files=None, **kwargs):
    all_files = {"CFGTEST.EXE": BUILD_DIR / "CFGTEST.EXE", **(files or {})}
    result = run_dos("\\CFGTEST.EXE", args=" ".join(words), files=all_files, **kwargs)
    return result, Report(result.stderr)


class Env:
    """An environment block as DOS holds it: the entries, and the tail behind them."""

    def __init__(self, block):
        self.block = block
        self.entries = []
        at = 0
        while block[at] != 0:
            end = block.index(0, at)
            self.entries.append(block[at:end].decode("latin1"))
            at = end + 1
        tail_start = at + 1 if self.entries else at + 2
        count = int.from_bytes(block[tail_start:tail_start + 2], "little")
        tail_end = block.index(0, tail_start + 2)
        self.tail = (count, block[tail_start + 2:tail_end].decode("latin1"))
        self.used = tail_end + 1

    def get(self, name):
        for entry in self.entries:
            if entry.startswith(name + "="):
                return entry[len(name) + 1:]
        return None


class Report:
    """The probe's report lines, in order, split into the report of each step."""

    def __init__(self, stderr):
        self.lines = [line.partition("=")[::2] for line in stderr.decode("latin1").splitlines()]

    def loads(self):
        """For each load: (menu calls, fields, workdir, cwd)."""
        loads, menu, fields = [], [], []
        for key, value in self.lines:
            if key in ("enable", "disable"):
                menu.append((key, int(value)))
            elif key.startswith("field"):
                fields.append(bytes.fromhex(value))
            elif key == "workdir":
                workdir = value
            elif key == "cwd" and fields:
                loads.append((menu, fields, workdir, value))
                menu, fields = [], []
        return loads

    def envs(self):
        return [Env(bytes.fromhex(value)) for key, value in self.lines if key == "env"]

    def values(self, name):
        return [value for key, value in self.lines if key == name]


class ApplyingTest(unittest.TestCase):
    """Three configurations loaded one after the other, then one that does not exist, then shutdown."""

    @classmethod
    def setUpClass(cls):
        files = {
            "DUV_PAS.CFG": config_file(b"C:\\SRC\\", b";C:\\TOOLS", b"", b"", b"CC.EXE", b"", b"LINK.EXE"),
            "DUV_C.CFG": config_file(b"C:\\OTHER\\SUB\\", b";D:\\BIN", b"ED.EXE", b"", b"CC.EXE", b"", b"",
                                     b"", b"DBG.EXE"),
            "DUV_ASM.CFG": config_file(b"C:\\NOWHERE\\", b"", b"ED.EXE"),
            "SRC/MAIN.PAS": b"",
            "OTHER/SUB/MAIN.C": b"",
        }
        words = ["env", "ext=PAS", "load", "env", "ext=C", "load", "env", "ext=ASM", "load", "env",
                 "ext=NONE", "load", "env", "restore", "env"]
        cls.result, cls.report = run_probe(words, files)
        cls.loads = cls.report.loads()
        cls.envs = cls.report.envs()

    def test_the_probe_ran_every_step(self):
        self.assertEqual(self.result.exit_code, 0, self.result.stderr)
        self.assertEqual(len(self.loads), 4, self.report.lines)
        self.assertEqual(len(self.envs), 6, self.report.lines)

    def test_tool_items_follow_their_fields_in_menu_order(self):
        expected = [
            [("disable", EDIT), ("enable", COMPILE), ("enable", LINK), ("disable", DEBUG)],
            [("enable", EDIT), ("enable", COMPILE), ("disable", LINK), ("enable", DEBUG)],
            [("enable", EDIT), ("disable", COMPILE), ("disable", LINK), ("disable", DEBUG)],
            [("disable", EDIT), ("disable", COMPILE), ("disable", LINK), ("disable", DEBUG)],
        ]
        self.assertEqual([menu for menu, _, _, _ in self.loads], expected)

    def test_the_source_directory_becomes_current_and_a_missing_one_changes_nothing(self):
        self.assertEqual([(workdir, cwd) for _, _, workdir, cwd in self.loads], [
            ("C:\\SRC", "C:\\SRC"),
            ("C:\\OTHER\\SUB", "C:\\OTHER\\SUB"),
            ("C:\\NOWHERE", "C:\\OTHER\\SUB"),
            ("", "C:\\OTHER\\SUB"),
        ])

    def test_the_files_are_found_at_the_root_with_a_single_backslash_after_the_current_directory_changed(self):
        self.assertEqual(self.loads[1][1][0], b"C:\\OTHER\\SUB\\")
        self.assertEqual(self.loads[2][1][2], b"ED.EXE")

    def test_a_missing_file_gives_an_empty_record(self):
        self.assertEqual(self.loads[3][1], [b""] * 13)

    def test_path_is_the_path_found_at_start_followed_by_the_current_path_only(self):
        self.assertEqual([env.get("PATH") for env in self.envs],
                         ["Z:\\", "Z:\\;C:\\TOOLS", "Z:\\;D:\\BIN", "Z:\\", "Z:\\", "Z:\\"])

    def test_other_entries_and_the_program_name_behind_the_block_stay(self):
        for env in self.envs:
            self.assertEqual(env.get("COMSPEC"), "Z:\\COMMAND.COM")
            self.assertEqual(env.tail, (1, PROGRAM_PATH))
            self.assertEqual(len([e for e in env.entries if e.startswith("PATH=")]), 1, env.entries)


class FileRulesTest(unittest.TestCase):
    """Reading real files through DOS, in 512-byte pieces."""

    LONG = [bytes([ord("A") + i]) * 67 + b"-rest-of-the-line-" * 3 for i in range(13)]

    @classmethod
    def setUpClass(cls):
        files = {
            "DUV_BIG.CFG": config_file(*cls.LONG),
            "DUV_ZED.CFG": config_file(b"C:\\", b";X", b"th\x1aree", b"four"),
            "DUV_LF.CFG": b"".join(b"line%d\n" % i for i in range(20)),
            "DUV_CR.CFG": b"\r".join([b"one", b"", b"three"] + [b"x"] * 10 + [b"fourteen"]),
        }
        words = ["ext=BIG", "load", "ext=ZED", "load", "ext=LF", "load", "ext=CR", "load"]
        cls.result, cls.report = run_probe(words, files)
        cls.fields = [fields for _, fields, _, _ in cls.report.loads()]

    def test_long_lines_across_pieces_give_their_first_characters(self):
        self.assertGreater(len(config_file(*self.LONG)), 1024)
        self.assertEqual(self.fields[0], [line[:67] for line in self.LONG[:12]] + [self.LONG[12][:3]])

    def test_ctrl_z_ends_the_data(self):
        self.assertEqual(self.fields[1], [b"C:\\", b";X", b"th"] + [b""] * 10)

    def test_line_feeds_alone_are_ordinary_characters(self):
        self.assertEqual(self.fields[2], [b"".join(b"line%d\n" % i for i in range(20))[:67]] + [b""] * 12)

    def test_carriage_returns_alone_end_lines_and_a_fourteenth_line_is_ignored(self):
        self.assertEqual(self.fields[3], [b"one", b"", b"three"] + [b"x"] * 10)


class SavingTest(unittest.TestCase):
    SAMPLE = config_file(b"C:\\SRC\\", b";C:\\TOOLS", b"ED.EXE", b" /w ", b"C:\\TOOLS\\CC.EXE", b"", b"", b"",
                         b"", b"", b"C:\\SRC\\BIN\\", b"", b"EXE")

    def test_save_at_a_drive_root_writes_thirteen_lines_and_nothing_else(self):
        result, _ = run_probe(["ext=PAS", "save"], {"DUV_PAS.CFG": b"an older and much longer file\r\n" * 40})
        self.assertEqual((result.drive_c / "DUV_PAS.CFG").read_bytes(), self.SAMPLE)

    def test_save_below_the_root_puts_the_file_in_the_start_directory(self):
        result, report = run_probe(["ext=C", "save", "load"], {"HOME/KEEP": b"", "SRC/MAIN.C": b""}, cwd="\\HOME")
        self.assertEqual((result.drive_c / "HOME" / "DUV_C.CFG").read_bytes(), self.SAMPLE)
        self.assertEqual(report.loads()[0][1][0], b"C:\\SRC\\")
        self.assertEqual(report.loads()[0][3], "C:\\SRC")

    def test_a_save_that_fails_says_why_and_leaves_no_file(self):
        # DOS refuses to create a file over a directory; DOSBox 0.74 says "file not found".
        result, report = run_probe(["ext=PAS", "save", "ext=C", "save"], {"DUV_PAS.CFG/KEEP": b""})
        saved = report.values("saved")
        self.assertNotEqual(saved[0], "0", result.describe())
        self.assertEqual(saved[1], "0")
        self.assertEqual(sorted(p.name for p in (result.drive_c / "DUV_PAS.CFG").iterdir()), ["KEEP"])

    def test_a_full_disk_fails_the_save_as_disk_full_and_the_empty_file_is_deleted(self):
        with tempfile.TemporaryDirectory() as d:
            image = make_diskette(Path(d) / "FULL.IMG", {"CFGTEST.EXE": BUILD_DIR / "CFGTEST.EXE"}, full=True)
            result, report = run_probe(["ext=PAS", "save"], floppy_image=image, pre_commands=["a:"])
            self.assertEqual(report.values("saved"), ["39"], result.describe())
            self.assertNotIn("DUV_PAS.CFG", diskette_files(result.workdir / "A.IMG"))


class DirectoryChangeTest(unittest.TestCase):
    def test_drive_and_directory_rules(self):
        drive_d = Path(self.enterContext(tempfile.TemporaryDirectory(prefix="duvbox-d-")))
        (drive_d / "WORK").mkdir()
        words = ["cd=D:\\WORK", "cd=C:", "cd=d:", "cd=c:\\SRC", "cd=Q:\\SRC", "cd=D:\\MISSING", "cd=\\",
                 "cd=C:\\MISSING"]
        _, report = run_probe(words, {"SRC/A.C": b""}, drive_d=str(drive_d))
        self.assertEqual(report.values("cwd"), [
            "D:\\WORK",  # drive, then directory
            "C:\\",      # drive alone: C:'s own current directory
            "D:\\WORK",  # either case; D: kept its directory
            "C:\\SRC",
            "C:\\SRC",   # a drive that cannot be selected changes nothing
            "D:\\WORK",  # the drive changes even when the directory does not exist
            "D:\\",
            "C:\\SRC",   # C: current, with its own directory
        ], report.lines)


class EnvironmentBlockTest(unittest.TestCase):
    @only_in("dosbox", "DOSBox-X gives each program's environment a block with about 1 KB to spare: the probe's change fits there")
    def test_a_change_that_does_not_fit_leaves_the_block_as_it_was(self):
        # With no free memory to move the block to, the change is refused
        # whole: the launcher fills conventional memory, and there are no
        # upper memory blocks.
        entry = "BIG=" + "b" * 70
        _, report = run_probe(["env", "set=" + entry, "env"], env={"FILLER": "f" * 100}, leave_kb=48, umb=False)
        before, after = report.envs()
        self.assertLess(len(before.block) - before.used, len(entry) + 1, "the probe's change must not fit")
        self.assertEqual(report.values("set"), ["0"])
        self.assertEqual(before.block, after.block)

    @only_in("dosbox", "DOSBox-X gives each program's environment a block with about 1 KB to spare: the probe's change fits there")
    def test_a_change_that_does_not_fit_conventional_memory_moves_to_upper_memory(self):
        entry = "BIG=" + "b" * 70
        _, report = run_probe(["set=" + entry, "env"], env={"FILLER": "f" * 100}, leave_kb=48)
        self.assertEqual(report.values("set"), ["1"])
        (env,) = report.envs()
        self.assertIn(entry, env.entries)

    def test_a_block_without_room_moves_to_a_larger_one(self):
        # DOS gives a program's environment little room; a change that needs
        # more is made in a larger block all the same.
        entry = "BIG=" + "b" * 90
        _, report = run_probe(["set=" + entry, "env"], env={"FILLER": "f" * 100})
        self.assertEqual(report.values("set"), ["1"])
        (env,) = report.envs()
        self.assertIn(entry, env.entries)
        self.assertIn("FILLER=" + "f" * 100, env.entries)
        self.assertEqual(env.tail, (1, PROGRAM_PATH))

    @only_in("dosbox", "DOSBox-X's shell sets PROMPT, which DOSBox 0.74's leaves unset")
    def test_a_change_that_fits_is_made_in_place_in_the_own_block(self):
        _, report = run_probe(["env", "set=path=C:\\DOS", "set=new=v", "set=COMSPEC=", "env"])
        self.assertEqual(report.values("set"), ["1", "1", "1"])
        before, after = report.envs()
        self.assertNotEqual(int(report.values("envsize")[0].split()[0]), 0)
        self.assertEqual(after.entries, ["PATH=C:\\DOS", "NEW=v"])
        self.assertEqual(after.tail, (1, PROGRAM_PATH))
        self.assertEqual(len(after.block), len(before.block))


class CaseMapTest(unittest.TestCase):
    def test_the_country_table_dos_gives_replaces_the_code_page_437_one(self):
        # DOSBox's table leaves 80h to FFh as they are; the fixed table would turn 81h into 9Ah.
        _, report = run_probe(["upper"])
        self.assertEqual(bytes.fromhex(report.values("upper")[0]), bytes(range(0x80, 0x100)))


if __name__ == "__main__":
    unittest.main()
