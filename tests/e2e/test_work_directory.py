"""The directory DUVSHELL keeps current: a Source Dir at a drive's root, one that
cannot be entered, and children that change directory."""

import tempfile
import unittest
from pathlib import Path

from duvbox import SNAP, build_com, run_dos, text
from shell_session import config_file, highlighted, program, type_source

CHILDREN = Path(__file__).resolve().parents[1] / "programs" / "children"

CREATE_QUESTION = "File does not exist! Create it? (Y/N)"


def cwds(report_path):
    if not report_path.exists():
        return []
    return [line[4:] for line in report_path.read_bytes().decode("cp437").splitlines() if line.startswith("CWD=")]


def run_from_work(keys, source_dir, files=None, editor="C:\\REPORT.EXE", editor_params="", **kwargs):
    """DUVSHELL started in C:\\WORK, where its configuration lives; the
    editor is given, the compiler reports."""
    all_files = {
        "DUVSHELL.EXE": program("DUVSHELL.EXE"),
        "REPORT.EXE": program("REPORT.EXE"),
        "CHDIR.COM": build_com(CHILDREN / "chdir.asm"),
        "WORK/DUV_PAS.CFG": config_file(source_dir, "", editor, editor_params, "C:\\REPORT.EXE"),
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



class HandEditedSourceDirTest(unittest.TestCase):
    def test_a_source_dir_that_cannot_be_entered_leaves_the_tools_in_the_start_directory(self):
        cases = [("C:\\REPORT.EXE\\", "C:\\WORK"), ("C:\\NOPE\\", "C:\\WORK"), ("Q:\\WORK\\", "C:\\WORK"),
                 ("c:\\src\\", "C:\\SRC")]
        for source_dir, expected in cases:
            with self.subTest(source_dir=source_dir):
                r = run_from_work(["e", "x", "q"], source_dir, {"WORK/FOO.PAS": b"", "SRC/FOO.PAS": b""})
                reports = list(r.drive_c.rglob("REPORT.TXT"))
                self.assertEqual(len(reports), 1, r.describe())
                self.assertEqual(cwds(reports[0]), [expected])
                self.assertEqual(r.exit_code, 0, r.describe())


class ChildMovesDirectoryTest(unittest.TestCase):
    def test_the_next_tool_starts_where_the_one_before_did(self):
        # (Source Dir, where the editor moves to, where the compiler must run)
        cases = [
            ("C:\\SRC\\", "\\OTHER", "C:\\SRC"),
            ("C:\\SRC\\", "D:\\", "C:\\SRC"),
            ("C:\\SRC\\", "D:\\SUB", "C:\\SRC"),
            ("", "\\OTHER", "C:\\WORK"),
            ("C:\\", "C:\\OTHER", "C:\\"),
        ]
        for source_dir, move_to, expected in cases:
            with self.subTest(source_dir=source_dir, move_to=move_to), tempfile.TemporaryDirectory() as d:
                (Path(d) / "SUB").mkdir()
                files = {"FOO.PAS": b"", "SRC/FOO.PAS": b"", "WORK/FOO.PAS": b"", "OTHER/X": b""}
                r = run_from_work(["e", "x", "c", "x", "e", "x", "c", "x", "q"], source_dir, files,
                                  editor="C:\\CHDIR.COM", editor_params=move_to, drive_d=d)
                reports = [p for p in r.drive_c.rglob("REPORT.TXT")] + list(Path(d).rglob("REPORT.TXT"))
                where = expected.rstrip("\\").replace("C:", "").lstrip("\\")
                self.assertEqual([p.parent for p in reports], [r.drive_c / where if where else r.drive_c],
                                 r.describe())
                self.assertEqual(cwds(reports[0]), [expected, expected])
                self.assertEqual(r.exit_code, 0, r.describe())

    def test_os_shell_comes_back_to_the_start_directory_also_without_a_source_dir(self):
        r = run_from_work(["o"] + text("cd \\other\rexit\r") + ["c", "x", "q"], "", {"WORK/FOO.PAS": b"", "OTHER/X": b""})
        self.assertEqual(cwds(r.drive_c / "WORK" / "REPORT.TXT"), ["C:\\WORK"], r.describe())
        self.assertFalse((r.drive_c / "OTHER" / "REPORT.TXT").exists())


if __name__ == "__main__":
    unittest.main()
