"""The swap file under children that change directory, and under a second
DUVSHELL started from the first: made and deleted by its full name, never
shared."""

import tempfile
import unittest
from pathlib import Path

from diskette import diskette_files, make_diskette
from duvbox import SNAP, build_com, run_dos, text
from shell_session import config_file, highlighted, program, run_shell, type_source

CHILDREN = Path(__file__).resolve().parents[1] / "programs" / "children"
FILE_STORE = dict(ems=False, xms=False)
# The launcher's options that leave each store as the first one offered.
STORES = {"ems": {}, "xms": {"ems": False}, "file": FILE_STORE}
RESIDENT_NOTE = b"\r\nChild stayed resident: DUV ends.\r\n"
SWAP_IN_NOTE = b"\r\nCould not swap DUV in: DUV ends.\r\n"


def project(editor, editor_params=""):
    return {
        "HELLO.PAS": b"",
        "SUB/X.TXT": b"",
        "REPORT.EXE": program("REPORT.EXE"),
        "TSR.EXE": program("TSR.EXE"),
        "CHDIR.COM": build_com(CHILDREN / "chdir.asm"),
        "EMSFREE.COM": build_com(CHILDREN / "emsfree.asm"),
        "SWPHIT.COM": build_com(CHILDREN / "swphit.asm"),
        "DUV_PAS.CFG": config_file("", "", editor, editor_params, "C:\\REPORT.EXE"),
    }


def run_between_reports(keys, files, **kwargs):
    """DUVSHELL from a batch that runs REPORT.EXE before and after it and
    keeps the shell's exit code in RC.TXT."""
    batch = (b"@echo off\r\nREPORT.EXE\r\nDUVSHELL.EXE\r\n"
             b"IF ERRORLEVEL 1 ECHO 1 >> RC.TXT\r\nIF ERRORLEVEL 2 ECHO 2 >> RC.TXT\r\nREPORT.EXE\r\n")
    files = dict(files, **{"T.BAT": batch, "DUVSHELL.EXE": program("DUVSHELL.EXE")})
    r = run_dos("Z:\\COMMAND.COM", "/C T.BAT", keys=type_source("HELLO.PAS") + list(keys), files=files, **kwargs)
    rc = r.drive_c / "RC.TXT"
    r.shell_exit = len(rc.read_text().split()) if rc.exists() else 0
    return r


def reported(r, key):
    lines = (r.drive_c / "REPORT.TXT").read_bytes().decode("cp437").splitlines()
    return [line.split("=", 1)[1] for line in lines if line.startswith(key + "=")]


def swap_files(r):
    return sorted(str(p.relative_to(r.drive_c)) for p in r.drive_c.rglob("*") if p.suffix.upper() == ".SWP")


RECENT = "DUVRECNT.LST"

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
    def test_a_shell_started_from_the_first_leaves_its_swap_file_alone(self):
        # The inner shell compiles with REPORT.EXE; started as the editor it
        # reads the same configuration, and takes HELLO.PAS from its command line.
        inner = ["c", "x", "q"]
        runs = {
            "OS Shell": (["o"] + text("C:\\DUVSHELL.EXE\r") + type_source("HELLO.PAS") + inner + text("exit\r"),
                         "C:\\REPORT.EXE", "OS Shell"),
            "tool": (["e"] + inner + ["x"], "C:\\DUVSHELL.EXE", "Edit"),
        }
        for name, (keys, editor, item) in runs.items():
            with self.subTest(started_by=name):
                r = run_shell(type_source("HELLO.PAS") + keys + [SNAP, "q"], files=project(editor), project=False,
                              **FILE_STORE)
                self.assertEqual(r.exit_code, 0, r.describe())
                self.assertEqual(highlighted(r.screens[0]), item, r.screens[0].dump())
                self.assertEqual(swap_files(r), [])
                report = (r.drive_c / "REPORT.TXT").read_bytes().decode("cp437")
                self.assertIn("TAIL=[ HELLO.PAS ]", report, "the inner shell ran its tool")



class EmergencyEndTest(unittest.TestCase):
    def test_a_child_that_stays_resident_ends_the_shell_saying_so_and_gives_the_store_back(self):
        # EMS and XMS leave upper memory blocks, where the resident part runs;
        # the file is the store also with them when the launcher holds the XMS.
        # Without upper memory, DOSBox-X's first environment block below the
        # shell takes the resident part.
        free = run_dos("REPORT.EXE", files={"REPORT.EXE": program("REPORT.EXE")}, ems=False)
        free_kb = int(reported(free, "XMSFREE")[0])
        stores = dict(STORES, **{"file, upper memory": {"ems": False, "xms_kb": free_kb - 64},
                                 "ems, no upper memory": {"umb": False}})
        for store, options in stores.items():
            with self.subTest(store=store):
                r = run_between_reports(["e"], project("C:\\TSR.EXE"), **options)
                self.assertEqual(r.shell_exit, 1, r.describe())
                self.assertIn(RESIDENT_NOTE, r.stderr)
                self.assertEqual(swap_files(r), [])
                self.assertEqual(b"Swapping out..." in r.stderr, store.startswith("file"))
                for key in ("EMSFREE", "XMSFREE", "UPPER"):
                    before, after = reported(r, key)
                    self.assertEqual(after, before, f"{key} after the end")

    def test_a_store_the_child_took_away_ends_the_shell_saying_so(self):
        r = run_shell(type_source("HELLO.PAS") + ["e", "x", "q"], files=project("C:\\EMSFREE.COM"), project=False)
        self.assertEqual(r.exit_code, 1, r.describe())
        self.assertEqual(r.stderr, SWAP_IN_NOTE, "the EMS store is quiet, the end is not")


class DamagedFileTest(unittest.TestCase):
    """A child that does something to the swap file: the shell comes back
    whole, or ends saying so, never with a wrong memory. The emulators share
    the file with the child whatever its open mode; a deleted file goes on
    being read through the shell's handle."""
    # What SWPHIT.COM does, and whether the shell must end for it.
    DAMAGES = {"d": ("deleted", False), "t": ("cut to nothing", True), "z": ("its code zeroed", True),
               "e": ("its heap's end zeroed", False), "r": ("replaced by zeros as long", False),
               "h": ("its header made to load itself too", True)}

    def test_the_shell_comes_back_whole_or_ends_saying_so(self):
        for letter, (what, must_end) in self.DAMAGES.items():
            for first in (True, False):
                with self.subTest(what, run="first" if first else "after a run that wrote the code"):
                    # A Compile with REPORT.EXE first puts the code in the file.
                    keys = (["e"] if first else ["c", "x", "e"]) + ["x", SNAP, "q"]
                    r = run_between_reports(keys, project("C:\\SWPHIT.COM", letter), **FILE_STORE)
                    self.assertEqual(swap_files(r), [])
                    if r.shell_exit == 1:
                        self.assertIn(SWAP_IN_NOTE, r.stderr)
                    else:
                        self.assertFalse(must_end, r.describe())
                        self.assertEqual(r.shell_exit, 0, r.describe())
                        self.assertEqual(highlighted(r.screens[0]), "Edit", r.describe())
                    before, after = reported(r, "LARGEST")[0], reported(r, "LARGEST")[-1]
                    self.assertEqual(after, before, "nothing left behind")


class DisketteTest(unittest.TestCase):
    """Started from a diskette with no EMS or XMS, the shell makes no swap file
    there: the run is refused. Both emulators invent the diskette's parameter
    block (DOSBox 0.74: 3,597 clusters for a 1.44 MB image; DOSBox-X's
    mounted folder: none), but say it is removable."""
    NOTICE = "Cannot run C:\\REPORT.EXE: no room to swap DUV out."

    # The chosen source file's name is remembered beside DUVSHELL.EXE.
    def shell_files(self):
        return {"DUVSHELL.EXE": program("DUVSHELL.EXE"), "HELLO.PAS": b"",
                "DUV_PAS.CFG": config_file("", "", "C:\\REPORT.EXE")}

    def run_from_a(self, **mount):
        keys = type_source("HELLO.PAS") + ["e", SNAP, "x", "q"]
        return run_dos("DUVSHELL.EXE", keys=keys, files={"REPORT.EXE": program("REPORT.EXE")},
                       pre_commands=["a:"], **FILE_STORE, **mount)

    def test_a_mounted_diskette_folder_gets_no_swap_file(self):
        with tempfile.TemporaryDirectory() as d:
            for name, content in self.shell_files().items():
                (Path(d) / name).write_bytes(content if isinstance(content, bytes) else Path(content).read_bytes())
            r = self.run_from_a(floppy_a=d)
            self.assertIn(self.NOTICE, r.screens[0], r.screens[0].dump())
            self.assertEqual(sorted(p.name for p in Path(d).iterdir()), sorted([*self.shell_files(), RECENT]))
            self.assertEqual(r.exit_code, 0, r.describe())

    def test_a_diskette_image_gets_no_swap_file(self):
        with tempfile.TemporaryDirectory() as d:
            image = make_diskette(Path(d) / "A.IMG", self.shell_files(), kb=1440)
            r = self.run_from_a(floppy_image=image)
            self.assertIn(self.NOTICE, r.screens[0], r.screens[0].dump())
            self.assertEqual(sorted(diskette_files(r.workdir / "A.IMG")), sorted([*self.shell_files(), RECENT]))
            self.assertEqual(r.exit_code, 0, r.describe())


if __name__ == "__main__":
    unittest.main()
