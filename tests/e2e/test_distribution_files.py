"""What the distribution holds: README.TXT as a DOS text file whose quoted
messages are the programs' own, FILE_ID.DIZ within what archive lists show,
the licence, one version everywhere, and the diskette image and the ZIP with
exactly the files of build/dist."""

import json
import os
import re
import subprocess
import sys
import unittest
import zipfile

from duvbox import only_in
from shell_session import BUILD_DIR, ROOT

sys.path.insert(0, str(ROOT / "tools"))
from dostext import with_figures  # noqa: E402

DIST_DIR = BUILD_DIR.parent / "dist"
IMAGE = BUILD_DIR.parent / "DUV.IMG"
ZIP = BUILD_DIR.parent / "DUV20.ZIP"
README_SOURCE = ROOT / "dist" / "README.TXT"
VERSION = "V2.0"
DIZ_LINES, DIZ_COLUMNS = 10, 45


def dist_files():
    return {p.name: p.read_bytes() for p in DIST_DIR.iterdir()}


def image_files():
    """{name: bytes} of the image's root directory, read with mtools."""
    env = dict(os.environ, MTOOLS_SKIP_CHECK="1")
    listing = subprocess.run(["mdir", "-b", "-i", str(IMAGE), "::"], env=env,
                             capture_output=True, text=True, check=True).stdout
    names = [line.strip().split("/")[-1] for line in listing.splitlines() if line.strip()]
    return {n: subprocess.run(["mcopy", "-n", "-i", str(IMAGE), f"::{n}", "-"], env=env,
                              capture_output=True, check=True).stdout for n in names}


class ReadmeTest(unittest.TestCase):
    def setUp(self):
        self.data = (DIST_DIR / "README.TXT").read_bytes()

    def test_lines_end_in_cr_lf_and_fit_80_columns(self):
        self.assertTrue(self.data.endswith(b"\r\n"))
        lines = self.data[:-2].split(b"\r\n")
        for number, line in enumerate(lines, 1):
            self.assertNotIn(b"\r", line, f"line {number}: a CR without LF")
            self.assertNotIn(b"\n", line, f"line {number}: an LF without CR")
            self.assertLessEqual(len(line), 80, f"line {number}")
            self.assertFalse(any(b < 0x20 or b == 0x7F for b in line), f"line {number}: a control character")

    def test_code_page_437_gives_back_the_source_text_with_the_builds_figures(self):
        text = self.data.decode("cp437").replace("\r\n", "\n")
        figures = json.loads((BUILD_DIR / "swap_figures.json").read_text())
        self.assertEqual(text, with_figures(README_SOURCE.read_text(encoding="utf-8"), figures))
        self.assertNotIn("{{", text)
        self.assertIn("╔", text)  # the menu picture: box drawing is CP437's, not ASCII's

    def test_quoted_messages_are_the_programs_own(self):
        programs = b"".join(p.read_bytes() for p in DIST_DIR.glob("*.EXE"))
        quoted = re.findall(r'"([^"\r\n]{6,})"', self.data.decode("cp437"))
        self.assertIn("Press Any Key to Continue...", quoted)
        for message in quoted:
            self.assertIn(message.encode("cp437"), programs, message)

    def test_names_the_packages_and_the_programs(self):
        for name in (b"DUV.IMG", b"DUV20.ZIP", b"DUVSHELL", b"DUVINST", b"1.44 MB", b"FILE_ID.DIZ",
                     b"LICENSE.TXT"):
            self.assertIn(name, self.data)

    def test_the_changes_section_names_this_version(self):
        text = self.data.decode("cp437")
        changes = text[text.index("14. Changes\r\n-----------"):]
        self.assertIn(VERSION + " ", changes)


@only_in("dosbox", "the build measures the swap in DOSBox 0.74")
class SwapFiguresTest(unittest.TestCase):
    def test_the_swap_size_and_ems_pages_are_what_duvshell_holds_at_a_tool(self):
        import swap_figures
        measured = swap_figures.figures(BUILD_DIR)
        text = (DIST_DIR / "README.TXT").read_bytes().decode("cp437")
        self.assertIn(f"the way, about {measured['SWAP_KB']} KB (a little more", text)
        self.assertIn(f"one block of about\r\n              {measured['SWAP_KB']} KB free", text)
        self.assertIn(f"DUV needs about {measured['EMS_PAGES']})", text)
        self.assertEqual(measured["EMS_PAGES"], -(-measured["SWAP_KB"] // 16))


class HelpFileTest(unittest.TestCase):
    """DUV.HLP says what README.TXT says: its command lines and message
    formats are the manual's, and every Setup field and menu item has a topic."""

    def setUp(self):
        self.help = (DIST_DIR / "DUV.HLP").read_bytes().decode("cp437").split("\r\n")
        self.readme = README_SOURCE.read_text(encoding="utf-8")

    def test_the_command_lines_and_message_formats_are_the_manuals(self):
        examples = [line for line in self.help if line.startswith("  ") and ("<" in line or ": text" in line)]
        self.assertGreater(len(examples), 10)
        for line in examples:
            for part in re.split(r"\s{2,}", line.strip()):
                self.assertIn(part, self.readme, line)

    def test_every_setup_field_and_menu_item_has_a_topic(self):
        topics = {int(m.group(1)): m.group(2) for m in (re.match(r"@(\d+) (.+)", line) for line in self.help) if m}
        setup = self.readme[self.readme.index("7. The Setup screen\n-"):self.readme.index("8. The configuration file\n-")]
        labels = re.findall(r"^  ([A-Z][a-z]+(?: [A-Z][a-z]+)?):", setup, re.M)
        self.assertEqual(len(labels), 13)
        for number, label in enumerate(labels, 1):
            self.assertTrue(topics[number].endswith(label), (number, topics[number], label))
        items = ["Edit", "Compile", "Link", "Run", "Debug", "Setup", "New Source", "OS Shell", "Quit"]
        self.assertEqual([topics[30 + i] for i in range(len(items))], items)
        for number in (20, 21, 22):
            self.assertIn(number, topics)


class DescriptionAndLicenceTest(unittest.TestCase):
    def test_file_id_diz_fits_archive_lists_and_says_what_duv_is(self):
        data = (DIST_DIR / "FILE_ID.DIZ").read_bytes()
        self.assertTrue(data.endswith(b"\r\n"))
        lines = data[:-2].split(b"\r\n")
        self.assertLessEqual(len(lines), DIZ_LINES)
        for number, line in enumerate(lines, 1):
            self.assertLessEqual(len(line), DIZ_COLUMNS, f"line {number}")
            self.assertFalse(any(b < 0x20 or b == 0x7F for b in line), f"line {number}")
        text = data.decode("cp437")
        for words in ("DUV " + VERSION, "shell for DOS", "edit", "compile", "debug"):
            self.assertIn(words, text)

    def test_the_licence_is_mit_in_the_repository_and_the_distribution(self):
        source = (ROOT / "LICENSE").read_text(encoding="ascii")
        self.assertTrue(source.startswith("MIT License\n"))
        self.assertIn("Copyright (c) 2026 the DUV authors", source)
        self.assertEqual((DIST_DIR / "LICENSE.TXT").read_bytes(), source.replace("\n", "\r\n").encode("ascii"))

    def test_the_title_the_readme_the_image_label_and_the_zip_name_the_same_version(self):
        self.assertIn(b"Developer's Unified Venue " + VERSION.encode(), (DIST_DIR / "DUVSHELL.EXE").read_bytes())
        self.assertIn(b"Developer's Unified Venue " + VERSION.encode(), (DIST_DIR / "README.TXT").read_bytes())
        digits = VERSION[1:].replace(".", "")
        env = dict(os.environ, MTOOLS_SKIP_CHECK="1")
        label = subprocess.run(["mlabel", "-s", "-i", str(IMAGE), "::"], env=env,
                               capture_output=True, text=True, check=True).stdout
        self.assertIn(f"is DUV{digits}", label)


class PackagesTest(unittest.TestCase):
    def test_the_image_and_the_zip_hold_the_distribution_byte_for_byte(self):
        expected = dist_files()
        self.assertEqual(sorted(expected), ["DUV.HLP", "DUVINST.EXE", "DUVSHELL.EXE", "DUVTOOLS.LST", "FILE_ID.DIZ",
                                            "LICENSE.TXT", "README.TXT"])
        with zipfile.ZipFile(ZIP) as z:
            self.assertIsNone(z.testzip())
            self.assertEqual({n: z.read(n) for n in z.namelist()}, expected)
        self.assertEqual(image_files(), expected)

    def test_the_image_is_a_1_44_mb_fat12_diskette(self):
        boot = IMAGE.read_bytes()
        self.assertEqual(len(boot), 1474560)
        bytes_per_sector, sectors = int.from_bytes(boot[11:13], "little"), int.from_bytes(boot[19:21], "little")
        self.assertEqual((bytes_per_sector, sectors, boot[21]), (512, 2880, 0xF0))
        self.assertEqual(boot[54:62], b"FAT12   ")
        self.assertEqual(boot[510:512], b"\x55\xaa")


if __name__ == "__main__":
    unittest.main()
