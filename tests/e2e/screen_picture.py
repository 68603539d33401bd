"""Snapshots of duvbox as the display shows them: lines with ANSI colours for a
terminal, and PNG pictures drawn with an 8x16 VGA font of code page 437.

    print("\n".join(ansi(screen)))
    Path("main.png").write_bytes(png(screen, load_font()))
"""

import gzip
import re
import struct
import zlib
from pathlib import Path

from duvbox import CP437, Screen

# Debian's console-setup-linux: the VGA font with a Unicode table, and a second
# one for the CP437 glyphs the first lacks (faces, card suits, half blocks).
FONT_DIR = Path("/usr/share/consolefonts")
FONT_FILES = ("Uni2-VGA16.psf.gz", "FullGreek-VGA16.psf.gz")
# Code page 437 shows these where the fonts only have the other arrowheads.
_ALIASES = {"►": "▶", "◄": "◀"}
CELL_W, CELL_H = 8, 16

# The 16 colours of the VGA text palette, by attribute nibble.
PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]


# A figure that differs with the machine and the build: free memory in bytes.
_VARYING = re.compile(r"\d[\d,]*(?= bytes)")
_MASK = "n"


def steady(screen):
    """The screen with the digits of each figure that varies masked, for a
    picture that changes only when the screen does."""
    cells = bytearray(screen.cells)
    for row in range(1, screen.rows + 1):
        for match in _VARYING.finditer(screen.text(row)):
            for col in range(match.start(), match.end()):
                cells[((row - 1) * screen.cols + col) * 2] = ord(_MASK)
    header = bytes([screen.mode, screen.cols, screen.rows, screen.cursor[0] - 1, screen.cursor[1] - 1,
                    *screen.cursor_shape, screen.page])
    return Screen(header + bytes(cells))


def _fg(attr):
    return attr & 0x0F


def _bg(attr):
    # Bit 7 blinks the character on a standard VGA setup; a picture shows it steady.
    return (attr >> 4) & 0x07


# ---------------------------------------------------------------- terminal

# DOS colour order (blue first) to ANSI's (red first).
_ANSI = [0, 4, 2, 6, 1, 5, 3, 7]


def ansi(screen):
    """The screen as lines of text with ANSI colour codes, one per row."""
    out = []
    for r in range(1, screen.rows + 1):
        line, last = [], None
        for ch, attr in zip(screen.text(r), screen.attrs(r)):
            if attr != last:
                fg, bg = _fg(attr), _bg(attr)
                fg_code = (90 if fg & 8 else 30) + _ANSI[fg & 7]
                line.append(f"\x1b[0;{fg_code};{40 + _ANSI[bg]}m")
                last = attr
            line.append(ch)
        out.append("".join(line) + "\x1b[0m")
    return out


# ---------------------------------------------------------------- font

class FontError(Exception):
    pass


def _read_psf(path):
    """{character: 16 row bytes} from a PSF file with a Unicode table."""
    data = gzip.open(path).read() if path.suffix == ".gz" else path.read_bytes()
    glyphs, table = [], {}
    if data[:2] == b"\x36\x04":  # PSF 1
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        if not mode & 2:
            raise FontError(f"{path}: no Unicode table")
        pos = 4 + count * height
        for index in range(count):
            while True:
                (u,) = struct.unpack_from("<H", data, pos)
                pos += 2
                if u == 0xFFFF:
                    break
                if u != 0xFFFE:
                    table.setdefault(chr(u), glyphs[index])
    elif data[:4] == b"\x72\xb5\x4a\x86":  # PSF 2
        _, _, header, flags, count, size, height, width = struct.unpack_from("<8I", data)
        if width != CELL_W or not flags & 1:
            raise FontError(f"{path}: not an 8-wide font with a Unicode table")
        glyphs = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
        pos = header + count * size
        for index in range(count):
            end = data.index(b"\xff", pos)
            for c in data[pos:end].split(b"\xfe")[0].decode("utf-8"):
                table.setdefault(c, glyphs[index])
            pos = end + 1
    else:
        raise FontError(f"{path}: not a PSF font")
    if height != CELL_H:
        raise FontError(f"{path}: {height} rows a glyph, not {CELL_H}")
    return table


def _alias_glyph(c, tables):
    """The glyph of c's alias from the first table that draws the alias as a
    glyph of its own: Uni2-VGA16 gives "▶" the glyph of "→"."""
    alias = _ALIASES.get(c)
    for t in tables:
        glyph = t.get(alias)
        if glyph and not any(t.get(other) == glyph for other in CP437 if other not in (c, " ")):
            return glyph
    return None


def load_font(font_dir=FONT_DIR):
    """The 256 glyphs of code page 437, each 16 row bytes (bit 7 the leftmost pixel)."""
    tables = []
    for name in FONT_FILES:
        path = Path(font_dir) / name
        if not path.exists():
            raise FontError(f"{path} not found (Debian package console-setup-linux)")
        tables.append(_read_psf(path))
    font = []
    for c in CP437:
        glyph = next((t[c] for t in tables if c in t), None) or _alias_glyph(c, tables)
        if glyph is None:
            raise FontError(f"no glyph for {c!r} (U+{ord(c):04X})")
        font.append(glyph)
    font[0] = bytes(CELL_H)
    return font


# ---------------------------------------------------------------- PNG

def pixels(screen, font):
    """Rows of palette indexes, CELL_W x CELL_H per cell; a visible cursor is an underline."""
    width = screen.cols * CELL_W
    rows = []
    cursor = None if screen.cursor_hidden else screen.cursor
    for r in range(screen.rows):
        band = [bytearray(width) for _ in range(CELL_H)]
        for c in range(screen.cols):
            i = (r * screen.cols + c) * 2
            glyph, attr = font[screen.cells[i]], screen.cells[i + 1]
            fg, bg = _fg(attr), _bg(attr)
            x0 = c * CELL_W
            for y in range(CELL_H):
                bits = glyph[y]
                if cursor == (r + 1, c + 1) and y >= CELL_H - 2:
                    bits = 0xFF
                for x in range(CELL_W):
                    band[y][x0 + x] = fg if bits & (0x80 >> x) else bg
        rows += band
    return rows


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(screen, font):
    """The screen as a PNG file's bytes: 8-bit palette image, one pixel per font dot."""
    rows = pixels(screen, font)
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 3, 0, 0, 0)
    palette = b"".join(bytes(rgb) for rgb in PALETTE)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"PLTE", palette)
            + _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b""))
