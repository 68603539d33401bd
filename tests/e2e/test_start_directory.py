"""Where DUVSHELL keeps its configurations and where it leaves the user."""

import tempfile
import unittest
from pathlib import Path

from duvbox import BREAK, SNAP, build_com, run_dos
from shell_session import config_file, program, type_source

CHILDREN = Path(__file__).resolve().parents[1] / "programs" / "children"


# DUVSHELL's exit code on the screen, for the ends a batch cannot tell apart by files.
_SAY_EXIT_CODE = ("if not errorlevel 1 echo DUVSHELL ended 0\r\nif errorlevel 1 if not errorlevel 2 echo DUVSHELL ended 1\r\n"
                  "if errorlevel 255 echo DUVSHELL ended 255\r\n")


def run_from(directory, keys, files, drive_d=None, before=""):
    """Runs DUVSHELL from a batch file in C:\\<directory>, after the batch line
    before, then records the current drive and directory that it left behind."""
    cd = f"cd \\{directory}\r\n" if directory else ""
    first = f"{before}\r\n" if before else ""
    batch = (f"@echo off\r\n{cd}{first}C:\\DUVSHELL.EXE\r\n" + _SAY_EXIT_CODE + "cd > C:\\AFTER.TXT\r\n").encode()
    all_files = {"DUVSHELL.EXE": program("DUVSHELL.EXE"), "RUN.BAT": batch, **files}
    r = run_dos("Z:\\COMMAND.COM", "/C C:\\RUN.BAT", keys=keys, files=all_files, drive_d=drive_d)
    after = (r.drive_c / "AFTER.TXT").read_text().strip() if (r.drive_c / "AFTER.TXT").exists() else None
    return r, after


class StartDirectoryTest(unittest.TestCase):
    def test_configurations_live_in_the_start_directory_and_quit_returns_there(self):
        with tempfile.TemporaryDirectory() as d:
            (Path(d) / "SRC").mkdir()
            (Path(d) / "SRC" / "HELLO.PAS").write_bytes(b"")
            files = {"DUV/DUV_PAS.CFG": config_file("D:\\SRC\\", "", "ED.EXE")}
            r, after = run_from("DUV", type_source("HELLO.PAS") + ["q"], files, drive_d=d)
        self.assertEqual(after, "C:\\DUV", "back on drive C in the start directory")
        self.assertFalse((r.drive_c / "DUV" / "HELLO.PAS").exists(), "the file was found on D:")

    def test_a_configuration_saved_at_a_drive_root_has_a_single_backslash(self):
        keys = type_source("HELLO.PAS") + ["Enter", "Enter", "Ctrl+Y"] + list("ED.EXE") + ["Ctrl+Enter", "y", "q"]
        r, after = run_from("", keys, {"HELLO.PAS": b""})
        self.assertEqual(after, "C:\\")
        self.assertEqual((r.drive_c / "DUV_PAS.CFG").read_bytes(), config_file("", "", "ED.EXE"))


class EveryEndTest(unittest.TestCase):
    def test_each_end_gives_back_the_start_drive_directory_and_video_mode(self):
        # DUV starts in C:\DUV in 40 columns; its tools run in D:\SRC.
        cases = [
            ("Quit", ["q"], 0),
            ("Ctrl+Break at a tool's key prompt", ["c", BREAK, BREAK], 255),
            ("Ctrl+Break at a notice that a tool cannot run", ["d", BREAK, SNAP, "x"], 255),
            ("Ctrl+Break at the create question", ["n"] + type_source("NEW.PAS") + [BREAK, SNAP], 255),
            ("a tool that stays resident", ["l"], 1),
        ]
        files = {"DUV/DUV_PAS.CFG": config_file("D:\\SRC\\", "", "ED.EXE", "", "C:\\PEEK.COM", "", "C:\\TSR.EXE", "",
                                                 "C:\\NOPE.EXE"),
                 "PEEK.COM": build_com(CHILDREN / "peek.asm"), "VMODE.COM": build_com(CHILDREN / "vmode.asm"),
                 "TSR.EXE": program("TSR.EXE")}
        for name, keys, exit_code in cases:
            with self.subTest(name):
                with tempfile.TemporaryDirectory() as d:
                    (Path(d) / "SRC").mkdir()
                    (Path(d) / "SRC" / "HELLO.PAS").write_bytes(b"")
                    r, after = run_from("DUV", type_source("HELLO.PAS") + keys, files, drive_d=d,
                                        before="C:\\VMODE.COM 40")
                self.assertEqual(r.screens, [], "it ends at once")
                self.assertEqual(after, "C:\\DUV", r.describe())
                self.assertEqual((r.final.mode, r.final.cols), (0x01, 40), "the start mode")
                self.assertEqual(r.exit_code, 0, "the batch's own")
                self.assertIn(f"DUVSHELL ended {exit_code}", "\n".join(r.final.lines()), r.describe())

    def test_a_break_over_a_field_gives_back_the_start_cursor(self):
        # In the start's own mode, which no mode set puts right: the source
        # field's insert cursor is a block while the notice over it waits.
        files = {"DUV/DUV_PAS.CFG": config_file("", "", "ED.EXE"), "DUV/HELLO.PAS": b""}
        keys = type_source("HELLO.PAS") + ["n", "Ins"] + type_source("A B.C") + [BREAK]
        r, after = run_from("DUV", keys, files)
        self.assertEqual(after, "C:\\DUV", r.describe())
        self.assertEqual((r.final.mode, r.final.cols, r.final.rows), (0x03, 80, 25))
        self.assertEqual(r.final.cursor_shape, (6, 7), r.describe())
        self.assertIn("DUVSHELL ended 255", "\n".join(r.final.lines()), r.describe())


if __name__ == "__main__":
    unittest.main()
