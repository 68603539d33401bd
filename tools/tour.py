#!/usr/bin/env python3
"""A tour of the demo drive for a machine without a display, and the README's pictures.

    tools/tour.py [BUILD]
    tools/tour.py --pictures DIR [--readme FILE] [BUILD]

DUVSHELL runs headless in DOSBox on a copy of BUILD/demo, fed the keys of the
steps below; each screen is printed in colour and saved as BUILD/screens/NN-NAME.png.
With --pictures (make pictures) the same run writes the README's pictures,
DIR/NAME.png, and with --readme the README's text figures of the screens into
FILE, each between its lines "<!-- screen NAME -->" and "<!-- end of screen -->";
in both the figures that vary between machines and builds (free bytes) are
masked, so that a picture changes only when a screen does.
"""

import argparse
import os
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
parser = argparse.ArgumentParser(description="A tour of the demo drive; the README's pictures.")
parser.add_argument("build", nargs="?", default=str(ROOT / "build"))
parser.add_argument("--pictures", type=Path, help="write the README's pictures into this directory")
parser.add_argument("--readme", type=Path, help="write the README's text figures into this file")
ARGS = parser.parse_args()
BUILD = Path(ARGS.build).resolve()
os.environ.setdefault("DUV_BUILD_DIR", str(BUILD / "dos"))
os.environ.setdefault("DUV_HARNESS_COM", str(BUILD / "dos" / "DUVTEST.COM"))
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

from duvbox import SNAP, HarnessError, run_dos, text  # noqa: E402
from screen_picture import FontError, ansi, load_font, png, steady  # noqa: E402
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

# The README's pictures (docs/screens/NAME.png) and text figures, by step name.
PICTURES = ("setup", "tool", "dirlist", "messages")
FIGURES = ("main", "messages")
FIGURE_START = "<!-- screen {} -->"
FIGURE_END = "<!-- end of screen -->"

INTERACTIVE = ("For DUV itself in a DOSBox window, run make run where there is a display "
               "(DISPLAY or WAYLAND_DISPLAY set, e.g. over ssh -X).")


def figure(screen):
    """The screen as a README figure: its lines without trailing blanks."""
    return [line.rstrip() for line in steady(screen).lines()]


def write_readme_figures(readme, screens):
    """Puts each figure between its marks in the README; False when a mark is missing."""
    lines = readme.read_text(encoding="utf-8").split("\n")
    for name in FIGURES:
        start = FIGURE_START.format(name)
        if start not in lines:
            print(f"tour: {readme} has no line {start}", file=sys.stderr)
            return False
        at = lines.index(start)
        end = lines.index(FIGURE_END, at)
        lines[at + 1:end] = ["```"] + figure(screens[name]) + ["```"]
    readme.write_text("\n".join(lines), encoding="utf-8")
    return True


def main():
    args, build = ARGS, BUILD
    demo = build / "demo"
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

    screens = {name: screen for (name, _, _, _), screen in zip(STEPS, run.screens)}
    if args.pictures or args.readme:
        for name in PICTURES if args.pictures else ():
            args.pictures.mkdir(parents=True, exist_ok=True)
            (args.pictures / f"{name}.png").write_bytes(png(steady(screens[name]), font))
            print(f"tour: {args.pictures / name}.png")
        if args.readme:
            if not write_readme_figures(args.readme, screens):
                return 1
            print(f"tour: the figures of {', '.join(FIGURES)} in {args.readme}")
        return 0

    out = build / "screens"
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
