"""DUVINST installs the real distribution with DOSBox's own command interpreter,
from the distribution directory and from the diskette image a user gets."""

import tempfile
import unittest
from pathlib import Path

from diskette import diskette_files, make_diskette, mtools
from duvbox import run_dos, text
from shell_session import BUILD_DIR

DIST_DIR = BUILD_DIR.parent / "dist"
DIST_IMAGE = BUILD_DIR.parent / "DUV.IMG"


def mtools_listing(image):
    return mtools("mdir", "-b", "-i", image, "::").decode()


class InstallDistributionTest(unittest.TestCase):
    def assertInstalled(self, r, target):
        self.assertEqual(r.exit_code, 0, r.describe())
        self.assertIn("Install program finished.", "\n".join(r.final.lines()))
        expected = sorted(p.name for p in DIST_DIR.iterdir())
        for name in ("README.TXT", "LICENSE.TXT", "FILE_ID.DIZ"):
            self.assertIn(name, expected)
        self.assertEqual(sorted(p.name for p in target.iterdir()), expected)
        for name in expected:
            self.assertEqual((target / name).read_bytes(), (DIST_DIR / name).read_bytes(), name)

    def test_the_distribution_arrives_in_a_new_directory_on_another_drive(self):
        with tempfile.TemporaryDirectory() as d:
            files = {p.name: p for p in DIST_DIR.iterdir()}
            # DUVINST starts \command.com on the target drive.
            r = run_dos("DUVINST.EXE", keys=text("d\r") + text("duv\r"), files=files, drive_d=d,
                        pre_commands=["copy Z:\\COMMAND.COM D:\\ > NUL"])
            self.assertInstalled(r, Path(d) / "DUV")

    def test_the_diskette_image_installs_from_a_to_the_hard_disk(self):
        r = run_dos("A:\\DUVINST.EXE", keys=text("C\r") + text("\\DUV\r"), floppy_image=DIST_IMAGE,
                    pre_commands=["copy Z:\\COMMAND.COM C:\\ > NUL", "a:"])
        said = [line.strip() for line in r.final.lines() if line.startswith("Current Drive:")]
        self.assertEqual(said, ["Current Drive:\\Directory is: A:\\"], r.describe())
        self.assertInstalled(r, r.drive_c / "DUV")


class FullTargetTest(unittest.TestCase):
    def test_a_target_diskette_without_room_for_the_distribution_is_reported(self):
        with tempfile.TemporaryDirectory() as d:
            # About 30 KB free: less than the distribution needs.
            image = make_diskette(Path(d) / "FULL.IMG", {"FILLER.DAT": bytes(330000)})
            files = {p.name: p for p in DIST_DIR.iterdir()}
            r = run_dos("DUVINST.EXE", keys=text("a\r") + text("duv\r"), files=files, floppy_image=image,
                        pre_commands=["copy Z:\\COMMAND.COM A:\\ > NUL"])
            lines = [line.rstrip() for line in r.final.lines()]
            self.assertEqual(r.exit_code, 1, r.describe())
            self.assertIn("Copy was unsuccessfull. Install program terminated.", lines, r.describe())
            why = lines[lines.index("Copy was unsuccessfull. Install program terminated.") - 1]
            self.assertRegex(why, r"^[A-Z_.]+ did not arrive whole: drive A: is full\.$", r.describe())
            self.assertNotIn("Install program finished.", "\n".join(lines))
            arrived = {name: len(data) for name, data in diskette_files(r.workdir / "A.IMG", "DUV").items()}
            self.assertTrue(any(arrived.get(p.name) != p.stat().st_size for p in DIST_DIR.iterdir()),
                            f"the diskette took every file whole: {arrived}")

    def test_a_diskette_without_room_for_a_directory_is_named_full_and_the_levels_made_removed(self):
        # No cluster free: \DUV cannot be made; one free: \DUV takes it, and \DUV\SUB cannot be made.
        for leave, answer, failed in ((0, "duv", "\\duv"), (1024, "duv\\sub", "\\duv\\sub")):
            with self.subTest(answer=answer), tempfile.TemporaryDirectory() as d:
                image = make_diskette(Path(d) / "FULL.IMG", full=True, leave=leave)
                files = {p.name: p for p in DIST_DIR.iterdir()}
                r = run_dos("DUVINST.EXE", keys=text("a\r") + text(answer + "\r"), files=files, floppy_image=image)
                lines = [line.rstrip() for line in r.final.lines()]
                self.assertEqual(r.exit_code, 1, r.describe())
                at = lines.index(f"Creating directory \\{answer} on drive a:.")
                self.assertEqual(lines[at + 1:at + 3], [f"Cannot create directory {failed}: drive A: is full.",
                                                        "Install program terminated."], r.describe())
                self.assertEqual(set(diskette_files(r.workdir / "A.IMG")), {"FILLER.DAT"})
                self.assertNotIn("DUV", mtools_listing(r.workdir / "A.IMG"))


if __name__ == "__main__":
    unittest.main()
