#!/usr/bin/env python3
"""Writes a UTF-8 text file as a DOS text file: code page 437, CR LF line ends.

    dostext.py SOURCE DEST

Fails, naming the line, when a line is wider than 80 columns, holds a tab or a
control character, or has a character code page 437 cannot show.
"""

import sys
from pathlib import Path

WIDTH = 80


def dos_text(source_text, name="text"):
    """The CP437 bytes with CR LF line ends, or ValueError naming the first bad line."""
    lines = source_text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    out = bytearray()
    for number, line in enumerate(lines, 1):
        where = f"{name}:{number}"
        if len(line) > WIDTH:
            raise ValueError(f"{where}: {len(line)} columns, at most {WIDTH}")
        if any(ord(c) < 0x20 or ord(c) == 0x7F for c in line):
            raise ValueError(f"{where}: a tab or control character")
        try:
            out += line.encode("cp437") + b"\r\n"
        except UnicodeEncodeError as e:
            raise ValueError(f"{where}: {line[e.start]!r} is not in code page 437") from None
    return bytes(out)


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    source, dest = Path(argv[1]), Path(argv[2])
    try:
        data = dos_text(source.read_text(encoding="utf-8"), str(source))
    except (ValueError, UnicodeDecodeError) as e:
        print(f"dostext: {e}", file=sys.stderr)
        return 1
    dest.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
