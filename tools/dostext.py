#!/usr/bin/env python3
"""Writes a UTF-8 text file as a DOS text file: code page 437, CR LF line ends.

    dostext.py SOURCE DEST [FIGURES.json]

With FIGURES.json ({"NAME": value}), each {{NAME}} of the text becomes its
value first: figures the build measures, such as the swap's size.
Fails, naming the line, when a line is wider than 80 columns, holds a tab or a
control character, or has a character code page 437 cannot show, or when a
{{NAME}} has no figure.
"""

import json
import re
import sys
from pathlib import Path

WIDTH = 80
FIGURE = re.compile(r"\{\{([A-Z_]+)\}\}")


def with_figures(source_text, figures, name="text"):
    """The text with each {{NAME}} replaced by its figure, or ValueError naming a missing one."""
    def figure(match):
        if match.group(1) not in figures:
            line = source_text.count("\n", 0, match.start()) + 1
            raise ValueError(f"{name}:{line}: no figure {match.group(0)}")
        return str(figures[match.group(1)])
    return FIGURE.sub(figure, source_text)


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
    if len(argv) not in (3, 4):
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    source, dest = Path(argv[1]), Path(argv[2])
    figures = json.loads(Path(argv[3]).read_text()) if len(argv) == 4 else {}
    try:
        text = with_figures(source.read_text(encoding="utf-8"), figures, str(source))
        data = dos_text(text, str(source))
    except (ValueError, UnicodeDecodeError) as e:
        print(f"dostext: {e}", file=sys.stderr)
        return 1
    dest.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
