"""Where DUVSHELL keeps its configurations and where it leaves the user."""

import tempfile
import unittest
from pathlib import Path

from duvbox import run_dos
from shell_session import config_file, program, type_source


def run_from(directory, keys, files, drive_d=None):
    """Runs DUVSHELL from a batch file in C:\\<directory>, then records the
    current drive and directory that it left behind."""
    cd = f"cd \\{directory}\r\n" if directory else ""
    batch = f"@echo off\r\n{cd}C:\\DUVSHELL.EXE\r\ncd > C:\\AFTER.TXT\r\n".encode()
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


if __name__ == "__main__":
    unittest.main()
