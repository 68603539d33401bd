#!/usr/bin/env python3
"""Measures what README.TXT tells about the swap: DUVSHELL's region at a tool
and the EMS pages that hold it.

    swap_figures.py DOS_BUILD_DIR OUT.json

DUVSHELL runs a tool headless in DOSBox with XMS alone, as the benchmark's
region figure does; the XMS block it holds is the region in whole KB. OUT.json
gets {"SWAP_KB": kilobytes, "EMS_PAGES": pages}, the names tools/dostext.py
fills in as {{SWAP_KB}} and {{EMS_PAGES}}. An OUT.json newer than both
programs is kept: the figures change only with DUVSHELL.
"""

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import benchmark  # noqa: E402

EMS_PAGE_BYTES = 16384
# DUVSHELL, and the tool it runs, which reports the XMS block.
PROGRAMS = ("DUVSHELL.EXE", "REPORT.EXE")


def figures(build_dir):
    files = {name: build_dir / name for name in PROGRAMS}
    region = benchmark.shell_region(files)
    return {"SWAP_KB": region // 1024, "EMS_PAGES": -(-region // EMS_PAGE_BYTES)}


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[3].strip(), file=sys.stderr)
        return 2
    build_dir, out = Path(argv[1]), Path(argv[2])
    made_from = [build_dir / name for name in PROGRAMS]
    if out.exists() and all(out.stat().st_mtime > p.stat().st_mtime for p in made_from):
        return 0
    out.write_text(json.dumps(figures(build_dir)) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
