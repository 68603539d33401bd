"""A seeded random monkey over DUVSHELL: keys, clicks, double and right
clicks, drags and now and then a Ctrl+Break, over every screen, for several
starts of DUV in one session, each end followed by a record of the video
state, the drive and the directory it left and whether it ended with a code
other than 0 or 255. tests/e2e/test_monkey.py runs a few short sessions in
each emulator; tools/monkey.py runs many and gives the figures."""

import random
from dataclasses import dataclass, field
from pathlib import Path

from duvbox import SCRIPT_MAX, BREAK, build_com, click, double_click, key, move, press, release, right_click, run_dos
from shell_session import config_of, program

CHILDREN = Path(__file__).resolve().parents[1] / "programs" / "children"

# Keys of every screen: the main menu's letters and hot keys, the form's and
# the lists' keys, answers to questions, characters a name may hold or not.
KEYS = (["Enter"] * 6 + ["Esc"] * 6 + ["Up", "Down", "Left", "Right"] * 3 +
        ["Home", "End", "PgUp", "PgDn", "Tab", "Shift+Tab", "Backspace", "Del", "Ins", "Ctrl+Y", "Ctrl+Enter",
         "F1", "F3", "F9", "Ctrl+F9", "Shift+F1", "Alt+F5", "Alt+F7", "Alt+F8", "Alt+X", "F10"] +
        list("eclrdsnomqyxEN") * 2 + list("abz09.*?\\: ") + ["Ctrl+C"])
SCREEN_ROWS = {25: 25, 43: 43, 50: 50}
BREAK_CHANCE = 0.01
MOUSE_CHANCE = 0.25
LONGEST_EVENT_WORDS = 9  # a drag: three mouse events

# Ends DUV from any screen: closes notices and windows, answers a question
# No, at the main menu opens New Source, clears the source field and types a
# file that exists (each key twice where a notice may take the first) and
# quits the menu (or the first source field, by Alt+X).
WAY_OUT = (["Esc"] * 3 + ["n", "n", "Ctrl+Y", "Ctrl+Y"] + list("HELLO.PAS") + ["Enter"] + ["Esc"] * 2 +
           ["Alt+X", "q"]) * 2

LEFTOVER_PATTERNS = ("DUV.SWP", "DUVCAP*", "*.$$$")
STATE_FILE = "STATE.TXT"
START_DIR = "WORK"


def _mouse_event(rng, rows):
    row, col = rng.randint(1, rows), rng.randint(1, 80)
    kind = rng.choice(["click", "click", "double", "right", "drag"])
    if kind == "click":
        return click(row, col)
    if kind == "double":
        return double_click(row, col)
    if kind == "right":
        return right_click(row, col)
    to_row, to_col = rng.randint(1, rows), rng.randint(1, 80)
    return [press(row, col), move(to_row, to_col), release(to_row, to_col)]


def _words(events):
    """The script words events take (a mouse event three)."""
    return sum(len(e.words()) if hasattr(e, "words") else 1 for e in events)


def sequence(rng, length, rows=25, mouse=True, words=SCRIPT_MAX):
    """length random events, or fewer that fit in words script words: keys,
    mouse events (with mouse) and Ctrl+Breaks."""
    out = []
    for _ in range(length):
        if _words(out) + LONGEST_EVENT_WORDS > words:
            break
        roll = rng.random()
        if roll < BREAK_CHANCE:
            out.append(BREAK)
        elif mouse and roll < BREAK_CHANCE + MOUSE_CHANCE:
            out += _mouse_event(rng, rows)
        else:
            out.append(key(rng.choice(KEYS)))
    return out


def project_files():
    """A project in C:\\SRC whose every tool is a program that ends by itself
    (the compiler's output captured), DUV in C:\\, started from C:\\WORK."""
    record = dict(SourceDir="C:\\SRC\\", Editor="C:\\REPORT.EXE", EditorParams="/L$LINE",
                  Compiler="C:\\CAPTOOL.EXE", CompilerParams="$CAP", Linker="C:\\REPORT.EXE",
                  Debugger="C:\\REPORT.EXE", RunDir="C:\\SRC\\", RunExt="EXE")
    return {"DUVSHELL.EXE": program("DUVSHELL.EXE"), "REPORT.EXE": program("REPORT.EXE"),
            "CAPTOOL.EXE": program("CAPTOOL.EXE"), "NOP.EXE": program("NOP.EXE"),
            "VSTATE.COM": build_com(CHILDREN / "vstate.asm"), "SRC/HELLO.PAS": b"program Hello;\r\n",
            "SRC/HELLO.EXE": program("REPORT.EXE"), "SRC/OTHER.C": b"",
            f"{START_DIR}/DUV_PAS.CFG": config_of(**record),
            f"{START_DIR}/DUV_C.CFG": config_of(**record), f"{START_DIR}/KEEP": b""}


def _batch(starts, rng):
    """Runs DUV starts times from C:\\WORK, after each writing the state it
    left to STATE.TXT; the first line is the state before."""
    record = f"C:\\VSTATE.COM >> C:\\{STATE_FILE}\r\ncd >> C:\\{STATE_FILE}\r\n"
    lines = ["@echo off", "set COMSPEC=C:\\NOP.EXE", f"cd \\{START_DIR}", record.rstrip()]
    for n in range(starts):
        given = rng.choice(["", "HELLO.PAS", "C:\\SRC\\OTHER.C", "Q:\\X.PAS"])
        lines.append(f"C:\\DUVSHELL.EXE {given}".rstrip())
        lines.append(f"if errorlevel 1 if not errorlevel 255 echo BADEXIT {n} >> C:\\{STATE_FILE}")
        lines.append(record.rstrip())
        lines += ["c:", f"cd \\{START_DIR}"]
    return ("\r\n".join(lines) + "\r\n").encode()


@dataclass
class Session:
    seed: int
    emulator: str
    starts: int
    sequences: int = 0
    hung: bool = False
    bad_exits: list = field(default_factory=list)
    leftovers: list = field(default_factory=list)
    state_changes: list = field(default_factory=list)
    runtime_error: bool = False
    ends_recorded: int = 0
    detail: str = ""

    @property
    def ok(self):
        return (not self.hung and not self.bad_exits and not self.leftovers and not self.state_changes
                and not self.runtime_error and self.ends_recorded == self.starts)


def run_session(seed, emulator, starts=4, lengths=(40, 160), timeout=90, mouse="launcher"):
    """One session: starts starts of DUV, each given a random sequence of a
    length between lengths, then the way out; mouse as run_dos takes it."""
    rng = random.Random(seed)
    rows = rng.choice(list(SCREEN_ROWS))
    tail = [key(k) for k in WAY_OUT] * 3
    share = (SCRIPT_MAX // 2 - 1 - len(tail)) // starts - len(WAY_OUT)
    keys = []
    for _ in range(starts):
        # Without a driver no mouse event is ever taken: the script has none.
        keys += sequence(rng, rng.randint(*lengths), rows, mouse != "none", share) + [key(k) for k in WAY_OUT]
    # Keys a start took from the next one's share leave enough for the last.
    keys += tail
    files = dict(project_files(), **{"RUN.BAT": _batch(starts, rng)})
    s = Session(seed, emulator, starts, sequences=starts)
    r = run_dos("Z:\\COMMAND.COM", "/C C:\\RUN.BAT", keys=keys, files=files, emulator=emulator,
                screen_rows=rows, run_to_end=True, timeout=timeout, mouse=mouse)
    s.hung = r.timed_out
    s.runtime_error = b"Runtime error" in r.stderr or any("Runtime error" in line for line in
                                                          (r.final.lines() if r.final else []))
    for pattern in LEFTOVER_PATTERNS:
        s.leftovers += [str(p.relative_to(r.drive_c)) for p in r.drive_c.rglob(pattern)]
    state = r.drive_c / STATE_FILE
    lines = state.read_text(errors="replace").splitlines() if state.exists() else []
    s.bad_exits = [line for line in lines if line.startswith("BADEXIT")]
    records = [line for line in lines if not line.startswith("BADEXIT")]
    pairs = list(zip(records[::2], records[1::2]))
    if pairs:
        start = pairs[0]
        s.ends_recorded = len(pairs) - 1
        s.state_changes = [(n, pair) for n, pair in enumerate(pairs[1:]) if pair != start]
    if not s.ok:
        s.detail = r.describe()
    return s
