"""The directory list in DOSBox, through DLTEST.EXE: real directory searches, the screen it draws, how it ends."""

import os
import unittest
from pathlib import Path

from duvbox import BREAK, SNAP, run_dos, text

ROOT = Path(__file__).resolve().parents[2]
BUILD_DIR = Path(os.environ.get("DUV_BUILD_DIR", ROOT / "build" / "dos"))

WINDOW_TEXT = 0x1E
ITEM_HIGHLIGHT = 0x3E
ITEM_ALTERNATE = 0x1F
ITEM_ALTERNATE_HIGHLIGHT = 0x3F
TITLE = 0x3F
SHADOW = 0x08
TOP, BOTTOM, LEFT = 9, 21, 8

FILES = {
    "PROJ/MAIN.C": b"int main;\r\n",
    "PROJ/UTIL.C": b"",
    "PROJ/SUB/DEEP.PAS": b"begin end.\r\n",
    **{f"BIG/F{i:02}.TXT": b"" for i in range(70)},
}
# More entries than the data segment could hold, made in no order of their names.
HUGE = 5000
HUGE_FILES = {f"HUGE/N{(i * 2357) % HUGE:04}.C": b"" for i in range(HUGE)}


def run_list(keys, cwd="\\", extra=None):
    files = {"DLTEST.EXE": BUILD_DIR / "DLTEST.EXE", **FILES, **(extra or {})}
    return run_dos("\\DLTEST.EXE", keys=keys, files=files, cwd=cwd)


def cells(screen, row):
    """The four 15-column cells of a window row (1 to 13), as (text, attribute of the first column)."""
    r = TOP + row - 1
    return [(screen.text(r)[LEFT - 1 + 15 * k:LEFT - 1 + 15 * (k + 1)], screen.attr(r, LEFT + 15 * k))
            for k in range(4)]


def cell(name, attr):
    return (" " + name.ljust(13) + " ", attr)


BLANK = (" " * 15, WINDOW_TEXT)


def report(result):
    return result.stderr.decode("ascii").strip()


class ListingTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # In C:\PROJ: look, type s for SUB\ and enter it, look, choose DEEP.PAS.
        cls.result = run_list([SNAP, *text("s"), "Enter", SNAP, *text("d"), "Enter"], cwd="\\PROJ")

    def test_directory_of_the_start_sorted_with_the_parent_and_a_backslash_on_directories(self):
        s = self.result.screens[0]
        self.assertEqual(cells(s, 1), [cell("..\\", ITEM_ALTERNATE_HIGHLIGHT), cell("MAIN.C", WINDOW_TEXT),
                                       cell("SUB\\", ITEM_ALTERNATE), cell("UTIL.C", WINDOW_TEXT)], s.dump())
        self.assertEqual(cells(s, 2), [BLANK] * 4, s.dump())
        self.assertEqual(s.text(TOP)[67:72], " " * 5)

    def test_frame_header_and_shadow(self):
        s = self.result.screens[0]
        top = s.text(TOP - 1)[6:73]
        self.assertEqual(top, "╒" + "═" * 26 + " C:\\PROJ\\*.* " + "═" * 26 + "╕", s.dump())
        self.assertEqual(s.attr(TOP - 1, 40), TITLE)
        self.assertEqual(s.text(BOTTOM + 1)[6:73], "╘" + "═" * 65 + "╛")
        self.assertEqual((s.char(15, 74), s.attr(15, 74)), ("░", SHADOW))
        self.assertEqual((s.char(BOTTOM + 2, 40), s.attr(BOTTOM + 2, 40)), ("░", SHADOW))
        self.assertTrue(s.cursor_hidden)

    def test_entering_a_subdirectory_reads_it_and_shortens_the_header(self):
        s = self.result.screens[1]
        self.assertEqual(cells(s, 1)[:3], [cell("..\\", ITEM_ALTERNATE_HIGHLIGHT), cell("DEEP.PAS", WINDOW_TEXT),
                                           BLANK], s.dump())
        self.assertIn("╒" + "═" * 25 + " C:...SUB\\*.* " + "═" * 26 + "╕", s.text(TOP - 1), s.dump())

    def test_choosing_a_file_gives_its_name_and_the_list_directory(self):
        self.assertEqual(self.result.exit_code, 0, self.result.describe())
        self.assertEqual(report(self.result), "cmd=3 name=DEEP.PAS dir=C:\\PROJ\\SUB")

    def test_screen_comes_back_when_the_list_is_disposed(self):
        f = self.result.final
        for row in range(TOP - 1, BOTTOM + 3):
            self.assertEqual(f.text(row), "░" * 80, row)


class RootAndParentTest(unittest.TestCase):
    def test_parent_leads_to_the_root_where_there_is_none_and_no_volume_label(self):
        r = run_list(["Enter", SNAP, BREAK, "Esc"], cwd="\\PROJ")
        s = r.screens[0]
        self.assertEqual(cells(s, 1), [cell("BIG\\", ITEM_ALTERNATE_HIGHLIGHT), cell("DLTEST.EXE", WINDOW_TEXT),
                                       cell("PROJ\\", ITEM_ALTERNATE), BLANK], s.dump())
        self.assertIn(" C:\\*.* ", s.text(TOP - 1))
        self.assertEqual(r.exit_code, 0, "Ctrl+Break does not end the program: " + r.describe())
        self.assertEqual(report(r), "cmd=4 name= dir=C:\\")


class LongListingTest(unittest.TestCase):
    def test_every_entry_of_a_long_directory_is_read_and_end_scrolls_to_the_last(self):
        r = run_list([*text("b"), "Enter", "End", SNAP, "PgUp", SNAP, "Esc"])
        end, up = r.screens
        # 71 entries: "..\" and F00 to F69, 18 rows; the last page shows rows 6 to 18.
        self.assertEqual(cells(end, 1), [cell(f"F{i:02}.TXT", WINDOW_TEXT) for i in range(19, 23)], end.dump())
        self.assertEqual(cells(end, 13), [cell("F67.TXT", WINDOW_TEXT), cell("F68.TXT", WINDOW_TEXT),
                                          cell("F69.TXT", ITEM_HIGHLIGHT), BLANK], end.dump())
        self.assertEqual(cells(up, 1)[0], cell("..\\", ITEM_ALTERNATE), up.dump())
        self.assertEqual(cells(up, 5)[2], cell("F17.TXT", ITEM_HIGHLIGHT), up.dump())
        self.assertEqual(report(r), "cmd=4 name= dir=C:\\BIG")

    def test_a_directory_of_thousands_is_listed_whole_in_order(self):
        r = run_list([SNAP, "PgDn", SNAP, "End", SNAP, "Up", "Enter"], cwd="\\HUGE", extra=HUGE_FILES)
        first, second, end = r.screens
        self.assertEqual(cells(first, 1), [cell("..\\", ITEM_ALTERNATE_HIGHLIGHT), cell("N0000.C", WINDOW_TEXT),
                                           cell("N0001.C", WINDOW_TEXT), cell("N0002.C", WINDOW_TEXT)], first.dump())
        # A page is 13 rows of 4: the next starts 52 entries on.
        self.assertEqual(cells(second, 1)[0], cell("N0051.C", ITEM_HIGHLIGHT), second.dump())
        # 5,001 entries in 1,251 rows: the last row holds the last name alone.
        self.assertEqual(cells(end, 13), [cell("N4999.C", ITEM_HIGHLIGHT), BLANK, BLANK, BLANK], end.dump())
        self.assertEqual(cells(end, 12)[0], cell("N4995.C", WINDOW_TEXT), end.dump())
        self.assertNotIn("Too many", end.text(BOTTOM + 1), end.dump())
        self.assertEqual(report(r), "cmd=3 name=N4995.C dir=C:\\HUGE")


if __name__ == "__main__":
    unittest.main()
