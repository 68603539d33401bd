"""`make run` without a display: the tour of the demo drive prints each screen
in colour and leaves a PNG of it in build/screens; and the pictures themselves."""

import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

from duvbox import Screen, only_in
from screen_picture import PALETTE, ansi, load_font, png, steady
from shell_session import BUILD_DIR, ROOT

BUILD = BUILD_DIR.parent
SCREENS = BUILD / "screens"
CAPTIONS = ["The main screen", "S: Setup", "C: Compile", "N: New Source", "O: OS Shell", "C: Compile of BUGGY.C"]
NAMES = ["01-main.png", "02-setup.png", "03-tool.png", "04-dirlist.png", "05-os-shell.png", "06-messages.png"]


def read_png(data):
    """(width, height, palette, rows of palette indexes) of an 8-bit palette PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG signature"
    pos, chunks = 8, {}
    while pos < len(data):
        (n,) = struct.unpack_from(">I", data, pos)
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        (crc,) = struct.unpack_from(">I", data, pos + 8 + n)
        assert crc == zlib.crc32(kind + body), f"bad CRC in {kind}"
        chunks[kind] = chunks.get(kind, b"") + body
        pos += 12 + n
    width, height, depth, colour = struct.unpack_from(">IIBB", chunks[b"IHDR"])
    assert (depth, colour) == (8, 3), "not an 8-bit palette image"
    palette = [tuple(chunks[b"PLTE"][i:i + 3]) for i in range(0, len(chunks[b"PLTE"]), 3)]
    raw = zlib.decompress(chunks[b"IDAT"])
    rows = []
    for y in range(height):
        line = raw[y * (width + 1):(y + 1) * (width + 1)]
        assert line[0] == 0, "filtered row"
        rows.append(line[1:])
    assert b"IEND" in chunks
    return width, height, palette, rows


def screen_of(cells, cols=2, rows=1, cursor=(1, 1), shape=(0x20, 0)):
    header = bytes([3, cols, rows, cursor[0] - 1, cursor[1] - 1, shape[0], shape[1], 0])
    return Screen(header + bytes(cells))


class PictureTest(unittest.TestCase):
    def setUp(self):
        self.font = load_font()

    def test_every_code_page_437_glyph_is_there_and_the_box_lines_meet_the_cell_edges(self):
        self.assertEqual(len(self.font), 256)
        self.assertTrue(all(len(g) == 16 for g in self.font))
        self.assertEqual(self.font[0xDB], b"\xff" * 16)  # full block
        self.assertEqual(self.font[0x20], bytes(16))
        double_vertical, double_horizontal = self.font[0xBA], self.font[0xCD]
        self.assertTrue(double_vertical[0] == double_vertical[15] != 0)
        self.assertIn(0xFF, double_horizontal)

    def test_the_message_marker_and_its_mirror_are_triangles_not_the_arrows(self):
        for triangle, arrow in [(0x10, 0x1A), (0x11, 0x1B)]:
            with self.subTest(glyph=hex(triangle)):
                self.assertNotEqual(self.font[triangle], self.font[arrow])
                widths = [bin(row).count("1") for row in self.font[triangle] if row]
                peak = widths.index(max(widths))
                self.assertGreaterEqual(max(widths), 5)
                self.assertEqual(widths[:peak + 1], sorted(widths[:peak + 1]), "widening to the tip")
                self.assertEqual(widths[peak:], sorted(widths[peak:], reverse=True), "narrowing after it")
        self.assertNotEqual(self.font[0x01], bytes(16))  # ☺ drawn, not blank

    def test_colours_come_from_the_attribute_and_bit_7_does_not_brighten_the_background(self):
        cases = [
            # cells (char, attr) * 2, the pixel colour at (x, y), what it must be
            ([0xDB, 0x1E, 0x20, 0x1E], (3, 8), 14),    # full block: yellow foreground
            ([0xDB, 0x1E, 0x20, 0x1E], (11, 8), 1),    # blank: blue background
            ([0x20, 0xF0, 0x20, 0x70], (3, 8), 7),     # blink bit: light grey, as 70h
            ([0x20, 0xF0, 0x20, 0x70], (11, 8), 7),
        ]
        for cells, (x, y), colour in cases:
            with self.subTest(cells=cells, at=(x, y)):
                width, height, palette, rows = read_png(png(screen_of(cells), self.font))
                self.assertEqual((width, height), (16, 16))
                self.assertEqual(palette[rows[y][x]], PALETTE[colour])

    def test_a_visible_cursor_is_an_underline_in_the_foreground_colour(self):
        cells = [0x20, 0x07, 0x20, 0x07]
        shown = read_png(png(screen_of(cells, cursor=(1, 2), shape=(6, 7)), self.font))[3]
        hidden = read_png(png(screen_of(cells, cursor=(1, 2)), self.font))[3]
        self.assertEqual(list(shown[15][8:16]), [7] * 8)
        self.assertEqual(list(shown[15][0:8]), [0] * 8)
        self.assertEqual(list(hidden[15]), [0] * 16)

    def test_a_steady_picture_masks_the_free_bytes_and_nothing_else(self):
        line = "Free 630048 bytes, 1,024 bytes; BUGGY.C(4,5) 2 errors"
        cells = [b for ch in line for b in (ord(ch), 0x1E)]
        masked = steady(screen_of(cells, cols=len(line), cursor=(1, 3), shape=(6, 7)))
        self.assertEqual(masked.text(1), "Free nnnnnn bytes, nnnnn bytes; BUGGY.C(4,5) 2 errors")
        self.assertEqual(masked.attrs(1), [0x1E] * len(line))
        self.assertEqual((masked.cursor, masked.cursor_shape), ((1, 3), (6, 7)))

    def test_terminal_lines_carry_ansi_colours_and_unicode_characters(self):
        lines = ansi(screen_of([0xB0, 0x07, 0xC9, 0x1B]))
        self.assertEqual(lines, ["\x1b[0;37;40m░\x1b[0;96;44m╔\x1b[0m"])


@only_in("dosbox", "the tour runs in DOSBox 0.74, as make run's window does, and writes build/screens once")
class TourTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        cls.tour = subprocess.run([str(ROOT / "tools" / "run-demo.sh"), str(BUILD)], env=env,
                                 capture_output=True, text=True, timeout=300)

    def test_prints_every_screen_in_colour_and_says_how_to_get_the_window(self):
        out = self.tour.stdout
        self.assertEqual(self.tour.returncode, 0, self.tour.stderr + out)
        positions = [out.find(caption) for caption in CAPTIONS]
        self.assertTrue(all(p >= 0 for p in positions) and positions == sorted(positions), positions)
        for seen in ("Developer's Unified Venue V2.0", "Configuration for PAS", "COMPILER.EXE",
                     "Press Any Key to Continue...", "HELLO.PAS", "Enter EXIT to return to DUV",
                     "free conventional memory"):
            self.assertIn(seen, out)
        self.assertIn("\x1b[0;30;47m            Developer's Unified Venue V2.0", out)
        self.assertIn("░", out)
        self.assertIn("BUGGY.C(4,5): Error: unknown identifier 'prinf'", out)
        self.assertIn("make run where there is a display", out.splitlines()[-1])

    def test_leaves_a_picture_of_each_screen(self):
        self.assertEqual(self.tour.returncode, 0, self.tour.stderr)
        self.assertEqual(sorted(p.name for p in SCREENS.iterdir()), NAMES)
        for name in NAMES:
            with self.subTest(name):
                width, height, _, _ = read_png((SCREENS / name).read_bytes())
                self.assertEqual((width, height), (640, 400))
        _, _, palette, rows = read_png((SCREENS / "01-main.png").read_bytes())
        grey, cyan = PALETTE[7], PALETTE[3]
        self.assertEqual(palette[rows[0][0]], grey)        # title row, 0F0h
        self.assertEqual(palette[rows[24 * 16][0]], grey)  # status row, 70h
        self.assertEqual(palette[rows[7 * 16][33 * 8]], cyan)  # the highlighted Edit


@only_in("dosbox", "the README's pictures are drawn from DOSBox 0.74, as make pictures draws them")
class ReadmePicturesTest(unittest.TestCase):
    """docs/screens/*.png and README.md's screen figures are what make pictures
    draws from the current DUVSHELL."""

    def test_the_committed_pictures_and_figures_are_what_the_build_draws(self):
        with tempfile.TemporaryDirectory() as d:
            drawn, readme = Path(d) / "screens", Path(d) / "README.md"
            readme.write_bytes((ROOT / "README.md").read_bytes())
            run = subprocess.run([sys.executable, str(ROOT / "tools" / "tour.py"), "--pictures", str(drawn),
                                  "--readme", str(readme), str(BUILD)], capture_output=True, text=True, timeout=300)
            self.assertEqual(run.returncode, 0, run.stderr + run.stdout)
            committed = sorted(p.name for p in (ROOT / "docs" / "screens").glob("*.png"))
            self.assertEqual(sorted(p.name for p in drawn.iterdir()), committed)
            stale = [name for name in committed
                     if read_png((drawn / name).read_bytes()) != read_png((ROOT / "docs" / "screens" / name).read_bytes())]
            if readme.read_text(encoding="utf-8") != (ROOT / "README.md").read_text(encoding="utf-8"):
                stale.append("README.md's screen figures")
            self.assertEqual(stale, [], "the screens changed: run make pictures and commit what it draws")


class WindowedRunTest(unittest.TestCase):
    def test_the_demo_drive_is_a_temporary_copy_removed_when_dosbox_closes(self):
        # A stand-in dosbox that notes the drive it was given and what it holds.
        with tempfile.TemporaryDirectory() as scratch:
            scratch = Path(scratch)
            (scratch / "bin").mkdir()
            (scratch / "tmp").mkdir()
            stand_in = scratch / "bin" / "dosbox"
            stand_in.write_text('#!/bin/sh\nsed -n \'s/^mount c "\\(.*\\)"$/\\1/p\' "$2" > "$SEEN"\n'
                                'ls "$(cat "$SEEN")" >> "$SEEN"\nexit 3\n')
            stand_in.chmod(0o755)
            seen = scratch / "seen"
            env = dict(os.environ, DISPLAY=":99", PATH=f"{scratch / 'bin'}:{os.environ['PATH']}",
                       TMPDIR=str(scratch / "tmp"), SEEN=str(seen))
            run = subprocess.run([str(ROOT / "tools" / "run-demo.sh"), str(BUILD)], env=env,
                                 capture_output=True, text=True, timeout=60)
            self.assertEqual(run.returncode, 3, "DOSBox's exit status " + run.stderr)
            drive, *listing = seen.read_text().splitlines()
            self.assertTrue(Path(drive).name.startswith("duv-demo."), drive)
            self.assertIn("DUVSHELL.EXE", listing)
            self.assertFalse(Path(drive).exists(), f"{drive} is left behind")
            self.assertEqual(list((scratch / "tmp").iterdir()), [], "nothing left in the temporary directory")


if __name__ == "__main__":
    unittest.main()
