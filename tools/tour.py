#!/usr/bin/env python3
"""A tour of the demo drive for a machine without a display.

    tools/tour.py [BUILD]

DUVSHELL runs headless in DOSBox on a copy of BUILD/demo, fed the keys of the
steps below; each screen is printed in colour and saved as BUILD/screens/NN-NAME.png.
"""

import os
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
BUILD = Path(sys.argv[1] if len(sys.argv) > 1 else ROOT / "build").resolve()
os.environ.setdefault("DUV_BUILD_DIR", str(BUILD / "dos"))
os.environ.setdefault("DUV_HARNESS_COM", str(BUILD / "dos" / "DUVTEST.COM"))
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

from duvbox import SNAP, HarnessError, run_dos, text  # noqa: E402
from screen_picture import FontError, ansi, load_font, png  # noqa: E402
from shell_session import type_source  # noqa: E402

# name, caption, keys that lead from the screen before to this one, keys that leave it
STEPS = [
    ("main", "The main screen, once HELLO.PAS is the source file",
     type_source("HELLO.PAS"), []),
    ("setup", "S: Setup, the configuration of .PAS files (C:\\DUV_PAS.CFG); Esc leaves it",
     ["s"], ["Esc"]),
    ("tool", "C: Compile runs C:\\TOOLS\\COMPILER.EXE with DUV swapped out; then the key prompt",
     ["c"], ["x"]),
    ("dirlist", "N: New Source with *.PAS, a source name with a wildcard: the directory list",
     ["n"] + type_source("*.PAS"), ["Esc"] + type_source("HELLO.PAS")),
    ("os-shell", "O: OS Shell, DOS's command interpreter with DUV swapped out; MEM typed",
     ["o"] + text("mem\r"), text("exit\r")),
    ("messages", "C: Compile of BUGGY.C, whose configuration captures the compiler's output: the Messages window",
     ["n"] + type_source("BUGGY.C") + ["c"], ["Esc"]),
]

INTERACTIVE = ("For DUV itself in a DOSBox window, run make run where there is a display "
               "(DISPLAY or WAYLAND_DISPLAY set, e.g. over ssh -X).")


def main():
    demo = BUILD / "demo"
    if not (demo / "DUVSHELL.EXE").is_file():
        print(f"tour: {demo} holds no DUVSHELL.EXE; run make first", file=sys.stderr)
        return 1
    keys = []
    for _, _, reach, leave in STEPS:
        keys += reach + [SNAP] + leave
    try:
        font = load_font()
        # DOSBox 0.74, the emulator whose window make run opens with a display.
        run = run_dos("DUVSHELL.EXE", keys=keys + ["q"], files={p.name: p for p in demo.iterdir()},
                      emulator="dosbox")
    except (FontError, HarnessError) as e:
        print(f"tour: {e}", file=sys.stderr)
        return 1
    if len(run.screens) != len(STEPS) or run.exit_code != 0:
        print(f"tour: DUVSHELL did not go the whole way:\n{run.describe()}", file=sys.stderr)
        return 1

    out = BUILD / "screens"
    out.mkdir(exist_ok=True)
    for old in out.glob("*.png"):
        old.unlink()
    print("DUV without a display: a tour of the demo drive, DUVSHELL run headless in DOSBox.")
    pictures = []
    for number, ((name, caption, _, _), screen) in enumerate(zip(STEPS, run.screens), 1):
        picture = out / f"{number:02}-{name}.png"
        picture.write_bytes(png(screen, font))
        pictures.append(picture)
        print(f"\n{number}/{len(STEPS)}  {caption}")
        print("\n".join(ansi(screen)))
    print(f"\nPictures of these screens: {out}/ ({', '.join(p.name for p in pictures)})")
    print(INTERACTIVE)
    return 0


if __name__ == "__main__":
    sys.exit(main())
