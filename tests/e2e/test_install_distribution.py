"""DUVINST installs the real distribution with DOSBox's own command interpreter."""

import tempfile
import unittest
from pathlib import Path

from duvbox import run_dos, text
from shell_session import BUILD_DIR

DIST_DIR = BUILD_DIR.parent / "dist"


class InstallDistributionTest(unittest.TestCase):
    def test_the_distribution_arrives_in_a_new_directory_on_another_drive(self):
        with tempfile.TemporaryDirectory() as d:
            files = {p.name: p for p in DIST_DIR.iterdir()}
            # DUVINST starts \command.com on the target drive.
            r = run_dos("DUVINST.EXE", keys=text("d\r") + text("duv\r"), files=files, drive_d=d,
                        pre_commands=["copy Z:\\COMMAND.COM D:\\ > NUL"])
            self.assertEqual(r.exit_code, 0, r.describe())
            self.assertIn("Install program finished.", "\n".join(r.final.lines()))
            target = Path(d) / "DUV"
            for p in DIST_DIR.iterdir():
                self.assertEqual((target / p.name).read_bytes(), p.read_bytes(), p.name)


if __name__ == "__main__":
    unittest.main()
