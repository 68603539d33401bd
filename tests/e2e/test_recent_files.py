"""The recent source files: remembered from one start of DUV to the next in
DUVRECNT.LST, most recent first, offered by F3 at the source-file field."""

import tempfile
import unittest
from pathlib import Path

from diskette import diskette_files, make_diskette
from duvbox import SNAP, click, double_click, key, right_click
from shell_session import BUILD_DIR, config_file, highlighted, program, run_shell, type_source

LIST = "DUVRECNT.LST"


def menu_title(screen):
    return screen.text(6)[32:48].strip("═ ")


class RecentFilesTest(unittest.TestCase):
    def test_chosen_files_are_kept_most_recent_first_and_f3_takes_one_in_its_directory(self):
        cfg = config_file("", "", "", "", "C:\\REPORT.EXE", "", "", "", "", "", "", "", "EXE")
        files = {"HELLO.PAS": b"", "SRC/B.PAS": b"", "DUV_PAS.CFG": cfg, "REPORT.EXE": program("REPORT.EXE")}
        files[LIST] = b"C:\\HELLO.PAS\r\n"
        first = run_shell(["q"], files=files, project=False, args="SRC\\B.PAS")
        self.assertEqual(first.exit_code, 0, first.describe())
        # A name given with a directory is kept by its full path.
        kept = (first.drive_c / LIST).read_bytes()
        self.assertEqual(kept, b"C:\\SRC\\B.PAS\r\nC:\\HELLO.PAS\r\n")

        files[LIST] = kept
        second = run_shell([key("F3"), SNAP, "Down", "Enter", SNAP, "n", key("F3"), SNAP, "Down", "Enter", SNAP, "c",
                            "x", "q"], files=files, project=False)
        listed, menu, again, other = second.screens
        rows = "\n".join(listed.lines())
        self.assertIn("Recent Files", rows, listed.dump())
        self.assertLess(rows.index("C:\\SRC\\B.PAS"), rows.index("C:\\HELLO.PAS"), "most recent first")
        self.assertEqual(menu_title(menu), "HELLO.PAS", menu.dump())
        self.assertIn("C:\\HELLO.PAS", "\n".join(again.lines()).split("C:\\SRC\\B.PAS")[0], "now first")
        self.assertEqual(menu_title(other), "B.PAS", other.dump())
        report = (second.drive_c / "SRC" / "REPORT.TXT").read_bytes().decode("cp437")
        self.assertIn("CWD=C:\\SRC", report, "WorkDir is the file's directory")
        self.assertEqual((second.drive_c / LIST).read_bytes(), b"C:\\SRC\\B.PAS\r\nC:\\HELLO.PAS\r\n")
        self.assertEqual(second.exit_code, 0, second.describe())

    def test_the_list_has_its_own_status_row_and_help_and_gives_the_fields_row_back(self):
        help_files = {"DUV.HLP": BUILD_DIR.parent / "dist" / "DUV.HLP", LIST: b"C:\\HELLO.PAS\r\n"}
        r = run_shell([key("F3"), SNAP, "F1", SNAP, "Esc", SNAP, "Esc", SNAP, "x"] + type_source("HELLO.PAS") + ["q"],
                      files=help_files, enter=False)
        listed, helped, back, field = r.screens
        self.assertEqual(listed.text(25).strip(),
                         "F1 Help  Arrows move  Enter or double click takes the file  Esc closes", listed.dump())
        self.assertIn("Help: Recent Files", helped.text(3), helped.dump())
        self.assertIn("The last 8 source files chosen", "\n".join(helped.lines()))
        self.assertIn("Recent Files", "\n".join(back.lines()), "Esc closes the help, not the list")
        self.assertEqual(back.text(25), listed.text(25))
        self.assertIn("F3 recent", field.text(25), field.dump())
        self.assertEqual(r.exit_code, 0, r.describe())

    def test_the_mouse_pages_on_the_frame_highlights_on_a_click_and_takes_on_a_double_click(self):
        # Three entries on rows 7 to 9, inside columns 10 to 70; the frame's
        # top line is row 6, its bottom line row 10.
        files = {"HELLO.PAS": b"", "SRC/B.PAS": b"", "SRC/C.PAS": b"",
                 LIST: b"C:\\HELLO.PAS\r\nC:\\SRC\\B.PAS\r\nC:\\SRC\\C.PAS\r\n"}
        keys = [key("F3"), *click(10, 40), SNAP, *click(6, 40), SNAP, *click(2, 2), *click(8, 9), *click(12, 40), SNAP,
                *click(9, 30), SNAP, *right_click(20, 5), SNAP, key("F3"), *double_click(8, 30), SNAP, "q"]
        r = run_shell(keys, files=files, enter=False, mouse="launcher")
        bottom, top, elsewhere, clicked, closed, taken = r.screens

        def highlighted_row(screen):
            rows = [row for row in (7, 8, 9) if screen.attr(row, 12) == 0x3E]
            return rows[0] if len(rows) == 1 else rows

        self.assertEqual(highlighted_row(bottom), 9, "the bottom line of the frame: the last")
        self.assertEqual(highlighted_row(top), 7, "the top line: the first")
        self.assertEqual(highlighted_row(elsewhere), 7, "outside, on the side and below: nothing")
        self.assertEqual(highlighted_row(clicked), 9)
        self.assertNotIn("Recent Files", "\n".join(closed.lines()), "a right click anywhere closes it")
        self.assertIn("Source File:", "\n".join(closed.lines()))
        self.assertEqual(menu_title(taken), "B.PAS", taken.dump())
        self.assertEqual(r.exit_code, 0, r.describe())

    def test_a_missing_or_damaged_list_is_empty_and_esc_closes_the_list(self):
        for kept in (None, b"\x00\x01garbage\r\n", b"\x1aC:\\HELLO.PAS\r\n"):
            with self.subTest(kept=kept):
                files = {LIST: kept} if kept is not None else {}
                r = run_shell([key("F3"), SNAP, "x"] + type_source("HELLO.PAS") + ["q"], files=files, enter=False)
                notice, = r.screens
                self.assertIn("No source file has been chosen yet.", "\n".join(notice.lines()), notice.dump())
                self.assertEqual(r.exit_code, 0, r.describe())
                self.assertEqual((r.drive_c / LIST).read_bytes(), b"C:\\HELLO.PAS\r\n")
        r = run_shell([key("F3"), "Esc", SNAP, "Ctrl+Y"] + list("HELLO.PAS") + ["Enter", "q"],
                      files={LIST: b"C:\\HELLO.PAS\r\n"}, enter=False)
        field, = r.screens
        self.assertIn("Source File:", "\n".join(field.lines()), field.dump())
        self.assertNotIn("Recent Files", "\n".join(field.lines()))
        self.assertEqual(r.exit_code, 0, r.describe())


def listed_paths(screen):
    """The paths the Recent Files window shows, top to bottom."""
    found = []
    for line in screen.lines():
        inner = line.split("║")
        if len(inner) >= 3 and ":\\" in inner[1]:
            found.append(inner[1].strip())
    return found


class LenientListTest(unittest.TestCase):
    def test_the_good_lines_of_a_list_written_by_hand_are_listed_once_each_at_most_eight(self):
        lines = [b"c:\\hello.pas", b"HELLO.PAS", b"C:\\" + b"L" * 200, b"C:\\*.PAS", b"C:\\SRC\\B.PAS"]
        lines += [b"C:\\%d.PAS" % i for i in range(1, 9)]
        listed = b"\n".join(lines[:3]) + b"\r\n" + b"\r\n".join(lines[3:]) + b"\r\n\x1aC:\\AFTER.PAS\r\n"
        files = {LIST: listed, "SRC/B.PAS": b""}
        r = run_shell([key("F3"), SNAP, "Esc"] + type_source("HELLO.PAS") + ["q"], files=files, enter=False)
        window, = r.screens
        self.assertEqual(listed_paths(window), ["C:\\HELLO.PAS", "C:\\SRC\\B.PAS"] +
                         ["C:\\%d.PAS" % i for i in range(1, 7)], window.dump())
        # Choosing HELLO.PAS, already first, leaves the file as it was.
        self.assertEqual((r.drive_c / LIST).read_bytes(), listed)
        self.assertEqual(r.exit_code, 0, r.describe())

    def test_a_device_chosen_as_the_source_file_is_never_stored(self):
        files = {LIST: b"C:\\HELLO.PAS\r\n"}
        r = run_shell([SNAP, "q"], files=files, enter=False, args="NUL.PAS")
        self.assertEqual(menu_title(r.screens[0]), "NUL.PAS", r.screens[0].dump())
        self.assertEqual((r.drive_c / LIST).read_bytes(), b"C:\\HELLO.PAS\r\n", r.describe())
        self.assertEqual(r.exit_code, 0, r.describe())


class FullDiskTest(unittest.TestCase):
    def test_a_full_diskette_keeps_the_list_byte_for_byte_and_says_so(self):
        old = b"A:\\OTHER.PAS\r\n"
        cfg = config_file("", "", "ED.EXE")
        with tempfile.TemporaryDirectory() as d:
            files = {"DUVSHELL.EXE": program("DUVSHELL.EXE"), "HELLO.PAS": b"", "DUV_PAS.CFG": cfg, LIST: old}
            image = make_diskette(Path(d) / "FULL.IMG", files, full=True)
            r = run_shell(type_source("HELLO.PAS") + [SNAP, "Enter", SNAP, "q"], project=False, floppy_image=image,
                          pre_commands=["a:"])
            notice, menu = r.screens
            self.assertIn("Cannot save DUVRECNT.LST: disk full! Press Any Key.", "\n".join(notice.lines()),
                          notice.dump())
            self.assertEqual(menu_title(menu), "HELLO.PAS", menu.dump())
            on_disk = diskette_files(r.workdir / "A.IMG")
            self.assertEqual(on_disk[LIST], old)
            self.assertEqual(on_disk["DUV_PAS.CFG"], cfg)
            self.assertEqual(sorted(on_disk), sorted(["DUVSHELL.EXE", "HELLO.PAS", "DUV_PAS.CFG", LIST, "FILLER.DAT"]))
            self.assertEqual(r.exit_code, 0, r.describe())


if __name__ == "__main__":
    unittest.main()
