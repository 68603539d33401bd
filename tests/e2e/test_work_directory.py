"""The directory DUVSHELL keeps current: a Source Dir at a drive's root, and
children that change directory."""

import tempfile
import unittest
from pathlib import Path

from duvbox import SNAP, run_dos, text
from shell_session import config_file, highlighted, program, type_source

CREATE_QUESTION = "File does not exist! Create it? (Y/N)"


def cwds(report_path):
    if not report_path.exists():
        return []
    return [line[4:] for line in report_path.read_bytes().decode("cp437").splitlines() if line.startswith("CWD=")]


def run_from_work(keys, source_dir, files=None, **kwargs):
    """DUVSHELL started in C:\\WORK, where its configuration lives; the editor reports."""
    all_files = {
        "DUVSHELL.EXE": program("DUVSHELL.EXE"),
        "REPORT.EXE": program("REPORT.EXE"),
        "WORK/DUV_PAS.CFG": config_file(source_dir, "", "C:\\REPORT.EXE"),
        **(files or {}),
    }
    return run_dos("C:\\DUVSHELL.EXE", keys=type_source("FOO.PAS") + list(keys), files=all_files,
                   cwd="\\WORK", **kwargs)


class DriveRootTest(unittest.TestCase):
    def test_a_source_dir_at_the_root_of_the_current_drive_makes_the_root_current(self):
        keys = [SNAP, "e", "x", "o"] + text("cd \\work\rexit\r") + ["e", "x", "q"]
        r = run_from_work(keys, "C:\\", {"FOO.PAS": b"program Foo;\r\n"})
        menu = r.screens[0]
        self.assertNotIn(CREATE_QUESTION, menu, menu.dump())
        self.assertEqual(highlighted(menu), "Edit", menu.dump())
        self.assertFalse((r.drive_c / "WORK" / "FOO.PAS").exists(), "nothing created beside the configuration")
        self.assertEqual(cwds(r.drive_c / "REPORT.TXT"), ["C:\\", "C:\\"], "the root again after OS Shell")
        self.assertEqual(r.exit_code, 0, r.describe())

    def test_a_source_dir_at_another_drives_root_selects_that_drive_and_its_root(self):
        with tempfile.TemporaryDirectory() as d:
            (Path(d) / "FOO.PAS").write_bytes(b"")
            (Path(d) / "SUB").mkdir()
            r = run_from_work(["e", "x", "q"], "D:\\", drive_d=d, pre_commands=["d:", "cd \\SUB", "c:"])
            self.assertEqual(cwds(Path(d) / "REPORT.TXT"), ["D:\\"], r.describe())
            self.assertFalse((Path(d) / "SUB" / "FOO.PAS").exists())
        self.assertEqual(r.exit_code, 0, r.describe())


if __name__ == "__main__":
    unittest.main()
