"""Runs a DOS program headless in DOSBox under DUVTEST.COM and reads back what it saw.

    r = run_dos("DUVSHELL.EXE", keys=["Down", SNAP, "Enter"] + text("exit\r"),
                files={"DUVSHELL.EXE": build_dir / "DUVSHELL.EXE"})
    r.screens[0].text(1); r.final.cursor; r.stderr; r.exit_code

Each run gets a fresh temporary directory mounted as C:. The launcher, its key
script and its output live on their own drive (Y:), so C: holds only what the
test put there. Set DUV_KEEP=1 to keep the directories (their paths are printed).

Two emulators run the same sessions: "dosbox" (DOSBox 0.74, the Debian package)
and "dosbox-x" (DOSBox-X, WebAssembly from the npm package `emulators`, run by
dosboxx.cjs under Node.js). run_dos takes emulator=; its default is
DUV_EMULATOR (else "dosbox"), which CTest sets, running every test file once in
each. A test that holds in one emulator only says so, with the reason:

    @only_in("dosbox", "DOSBox-X gives each environment a block with 1 KB to spare")
    def test_...(self): ...
"""

import hashlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import weakref
from pathlib import Path

__all__ = [
    "run_dos", "Result", "Screen", "HarnessError", "SNAP", "BREAK",
    "key", "text", "type_text", "encode_keys", "harness_com", "build_com", "CP437",
    "press", "release", "move", "click", "quick_click", "double_click", "right_click", "pause",
    "MOUSE_DRIVERS",
    "EMULATORS", "default_emulator", "only_in",
]

HERE = Path(__file__).resolve().parent
HARNESS_DIR = HERE.parent / "harness"
HARNESS_SRC = HARNESS_DIR / "duvtest.asm"
HARNESS_DRIVE = "Y"
SCRIPT_MAX = 4096

EMULATORS = ("dosbox", "dosbox-x")
DOSBOXX_SCRIPT = HERE / "dosboxx.cjs"
# past the session's own timeout, which dosboxx.cjs counts from the launcher's
# start: for loading the emulator on a busy machine and copying the drives back
DOSBOXX_GRACE_S = 30
DOSBOXX_FAILED = 2
DOSBOXX_TIMEOUT = 3
DOSBOXX_TRAP = "dosboxx: the emulator failed: RuntimeError"
DOSBOXX_ATTEMPTS = 3
# DOSBox 0.74's PATH at the prompt. DOSBox-X's SET turns Z:\ in a PATH into a
# list of seven directories, so there the launcher sets the intended value.
START_PATH = "Z:\\"
# What DOSBox-X's shell sets and DOSBox 0.74's does not. PROMPT, the other one,
# stays: without it DOSBox-X's interpreter shows no prompt at all.
DOSBOXX_EXTRA_ENV = ("BLASTER",)


def default_emulator():
    """The emulator run_dos uses unless told otherwise: DUV_EMULATOR, else "dosbox"."""
    name = os.environ.get("DUV_EMULATOR", "dosbox")
    if name not in EMULATORS:
        raise HarnessError(f"DUV_EMULATOR={name!r}: not one of {', '.join(EMULATORS)}")
    return name


def only_in(name, reason):
    """Marks a test (function or class) as holding in one emulator only, and why."""
    if name not in EMULATORS:
        raise ValueError(f"unknown emulator {name!r}")
    return unittest.skipUnless(default_emulator() == name, f"{name} only: {reason}")


class HarnessError(Exception):
    """The run could not be set up or produced nothing readable."""


# ---------------------------------------------------------------- keys

class _Marker:
    def __init__(self, name, code):
        self.name, self.code = name, code

    def __repr__(self):
        return self.name


SNAP = _Marker("SNAP", 0xFFFE)
BREAK = _Marker("BREAK", 0xFFFD)
_END = 0xFFFF
_MOUSE = 0xFFFC
_PAUSE = 0xFFFB


class _MouseEvent:
    """One mouse event of a script: the pointer at a 1-based screen cell."""

    ACTIONS = {"move": 0, "press": 1, "release": 2, "click": 3}
    BUTTONS = {"left": 0, "right": 1}

    def __init__(self, action, row, col, button="left"):
        if action not in self.ACTIONS or button not in self.BUTTONS:
            raise ValueError(f"no mouse event {action!r} of the {button!r} button")
        if not (1 <= row <= 255 and 1 <= col <= 255):
            raise ValueError(f"mouse cell ({row}, {col}) out of range")
        self.action, self.row, self.col, self.button = action, row, col, button

    def words(self):
        return [_MOUSE, self.ACTIONS[self.action] | self.BUTTONS[self.button] << 8,
                (self.col - 1) | (self.row - 1) << 8]

    def __repr__(self):
        return f"{self.action}({self.row}, {self.col}, {self.button})"


class _Pause:
    def __init__(self, ticks):
        if not 0 < ticks < 0x10000:
            raise ValueError("pause ticks out of range")
        self.ticks = ticks

    def words(self):
        return [_PAUSE, self.ticks]

    def __repr__(self):
        return f"pause({self.ticks})"


# Mouse events, fed by the launcher's own INT 33h; each is taken by one status
# call of the program, so a press and its release come in two polls unless
# quick_click puts them between the same two.
def press(row, col, button="left"):
    return _MouseEvent("press", row, col, button)


def release(row, col, button="left"):
    return _MouseEvent("release", row, col, button)


def move(row, col):
    return _MouseEvent("move", row, col)


def click(row, col, button="left"):
    return [press(row, col, button), release(row, col, button)]


def quick_click(row, col, button="left"):
    return _MouseEvent("click", row, col, button)


def double_click(row, col):
    return click(row, col) + click(row, col)


def right_click(row, col):
    return click(row, col, "right")


def pause(ticks):
    """A pause of that many BIOS ticks (18.2 a second) before the next mouse event."""
    return _Pause(ticks)


# run_dos's mouse=: the launcher's own driver, none (INT 33h vector 0), or a
# driver whose reset says there is none.
MOUSE_DRIVERS = {"launcher": 0, "none": 1, "refusing": 2}

# scan codes of the US layout for the unshifted and shifted characters
_SCAN_ROWS = [
    (0x02, "1234567890-=", "!@#$%^&*()_+"),
    (0x10, "qwertyuiop[]", "QWERTYUIOP{}"),
    (0x1E, "asdfghjkl;'`", 'ASDFGHJKL:"~'),
    (0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"),
]
_CHAR_KEYS = {" ": 0x3920}
for _scan, _plain, _shifted in _SCAN_ROWS:
    for _i, (_p, _s) in enumerate(zip(_plain, _shifted)):
        _CHAR_KEYS[_p] = ((_scan + _i) << 8) | ord(_p)
        _CHAR_KEYS[_s] = ((_scan + _i) << 8) | ord(_s)


def _letter_scan(c):
    return _CHAR_KEYS[c.lower()] >> 8


_NAMED = {
    "Enter": 0x1C0D, "Esc": 0x011B, "Tab": 0x0F09, "Shift+Tab": 0x0F00,
    "Backspace": 0x0E08, "Ctrl+Backspace": 0x0E7F, "Space": 0x3920,
    "Ctrl+Enter": 0x1C0A,
    "Up": 0x4800, "Down": 0x5000, "Left": 0x4B00, "Right": 0x4D00,
    "Home": 0x4700, "End": 0x4F00, "PgUp": 0x4900, "PgDn": 0x5100,
    "Ins": 0x5200, "Del": 0x5300,
    "Ctrl+Left": 0x7300, "Ctrl+Right": 0x7400, "Ctrl+Home": 0x7700,
    "Ctrl+End": 0x7500, "Ctrl+PgUp": 0x8400, "Ctrl+PgDn": 0x7600,
    "F11": 0x8500, "F12": 0x8600,
    "Alt+-": 0x8200, "Alt+=": 0x8300,
}
for _n in range(1, 11):
    _NAMED[f"F{_n}"] = (0x3A + _n) << 8
    _NAMED[f"Shift+F{_n}"] = (0x53 + _n) << 8
    _NAMED[f"Ctrl+F{_n}"] = (0x5D + _n) << 8
    _NAMED[f"Alt+F{_n}"] = (0x67 + _n) << 8
for _c in "abcdefghijklmnopqrstuvwxyz":
    _NAMED[f"Ctrl+{_c.upper()}"] = (_letter_scan(_c) << 8) | (ord(_c) - 0x60)
    _NAMED[f"Alt+{_c.upper()}"] = _letter_scan(_c) << 8
for _i, _c in enumerate("1234567890"):
    _NAMED[f"Alt+{_c}"] = (0x78 + _i) << 8
_NAMED_FOLDED = {k.lower(): v for k, v in _NAMED.items()}


def key(item):
    """The 16-bit int 16h code (scan high, ASCII low) of a key name, a single
    character or an int; SNAP and BREAK are returned as they are."""
    if isinstance(item, (_Marker, _MouseEvent, _Pause)):
        return item
    if isinstance(item, int):
        if not 0 <= item < 0xFFF0:
            raise ValueError(f"key code {item:#x} out of range")
        return item
    if not isinstance(item, str) or not item:
        raise ValueError(f"not a key: {item!r}")
    if item == "SNAP":
        return SNAP
    if item == "BREAK":
        return BREAK
    if len(item) == 1:
        if item in _CHAR_KEYS:
            return _CHAR_KEYS[item]
        try:
            b = item.encode("cp437")
        except UnicodeEncodeError:
            raise ValueError(f"no key types {item!r}") from None
        if b[0] < 0x20:
            raise ValueError(f"no key name for control character {item!r}; use Ctrl+X names")
        return b[0]  # as entered with Alt and the keypad: scan code 0
    code = _NAMED_FOLDED.get(item.lower())
    if code is None:
        raise ValueError(f"unknown key name {item!r}")
    return code


_TEXT_CONTROLS = {"\r": "Enter", "\n": "Enter", "\t": "Tab", "\b": "Backspace", "\x1b": "Esc"}


def text(s):
    """Keys that type the string s; CR or LF types Enter, TAB Tab, BS Backspace, ESC Esc."""
    return [key(_TEXT_CONTROLS.get(c, c)) for c in s]


type_text = text


def encode_keys(keys, leave_kb=0, ems_pages=0, xms_kb=0, mouse="launcher"):
    """The KEYS.DAT image for a key script; lists in it (click(), double_click()) are spliced in."""
    if not 0 <= leave_kb <= 640:
        raise ValueError("leave_kb must be 0..640")
    if not 0 <= ems_pages <= 0xFFFF:
        raise ValueError("ems_pages out of range")
    if not 0 <= xms_kb <= 0xFFFF:
        raise ValueError("xms_kb out of range")
    if mouse not in MOUSE_DRIVERS:
        raise ValueError(f"mouse must be one of {', '.join(MOUSE_DRIVERS)}")
    words = []
    for item in keys:
        for one in (item if isinstance(item, list) else [item]):
            k = key(one)
            if isinstance(k, (_MouseEvent, _Pause)):
                words += k.words()
            else:
                words.append(k.code if isinstance(k, _Marker) else k)
    words.append(_END)
    body = struct.pack(f"<{len(words)}H", *words)
    if len(body) > SCRIPT_MAX:
        raise ValueError(f"key script too long: {len(words) - 1} items, at most {SCRIPT_MAX // 2 - 1}")
    if mouse != "launcher":
        return b"DK\x03\x00" + struct.pack("<HHHH", leave_kb, ems_pages, xms_kb, MOUSE_DRIVERS[mouse]) + body
    if xms_kb:
        return b"DK\x02\x00" + struct.pack("<HHH", leave_kb, ems_pages, xms_kb) + body
    return b"DK\x01\x00" + struct.pack("<HH", leave_kb, ems_pages) + body


# ---------------------------------------------------------------- screens

# CP437 as drawn on screen, control-code glyphs included; NUL shows as a blank
CP437 = [" "] + list("☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼") + [
    bytes([i]).decode("cp437") for i in range(0x20, 0x100)]
CP437[0x7F] = "⌂"


class Screen:
    """One text screen as the launcher read it. Rows and columns count from 1."""

    def __init__(self, payload):
        if len(payload) < 8:
            raise HarnessError("short snapshot record")
        (self.mode, self.cols, self.rows, crow, ccol,
         cstart, cend, self.page) = payload[:8]
        n = self.rows * self.cols * 2
        self.cells = bytes(payload[8:8 + n])
        if len(self.cells) != n:
            raise HarnessError(
                f"snapshot holds {len(self.cells)} bytes for {self.cols}x{self.rows}")
        # the BIOS's mode control byte and the VGA's attribute mode control
        # register (FFh: no colour VGA), where the launcher recorded them
        self.mode_control, self.attribute_mode = (tuple(payload[8 + n:8 + n + 2]) + (None, None))[:2]
        self.cursor = (crow + 1, ccol + 1)
        self.cursor_shape = (cstart, cend)
        self.mouse = None  # the launcher's mouse driver as the snapshot was taken

    @property
    def blinks(self):
        """Whether attribute bit 7 blinks: the VGA's own register where it can be
        read, else the BIOS's record of it; None when the launcher recorded neither."""
        if self.attribute_mode not in (None, 0xFF):
            return bool(self.attribute_mode & 0x08)
        return None if self.mode_control is None else bool(self.mode_control & 0x20)

    @property
    def cursor_hidden(self):
        start, end = self.cursor_shape
        return bool(start & 0x20) or (start & 0x1F) > (end & 0x1F)

    def _index(self, row, col):
        if not (1 <= row <= self.rows and 1 <= col <= self.cols):
            raise IndexError(f"({row}, {col}) outside {self.cols}x{self.rows}")
        return ((row - 1) * self.cols + (col - 1)) * 2

    def char(self, row, col):
        return CP437[self.cells[self._index(row, col)]]

    def attr(self, row, col):
        return self.cells[self._index(row, col) + 1]

    def text(self, row):
        i = self._index(row, 1)
        return "".join(CP437[b] for b in self.cells[i:i + self.cols * 2:2])

    def attrs(self, row):
        i = self._index(row, 1)
        return list(self.cells[i + 1:i + self.cols * 2:2])

    def lines(self):
        return [self.text(r) for r in range(1, self.rows + 1)]

    def find(self, s):
        """(row, col) of the first occurrence of s, or None."""
        for r in range(1, self.rows + 1):
            c = self.text(r).find(s)
            if c >= 0:
                return (r, c + 1)
        return None

    def __contains__(self, s):
        return self.find(s) is not None

    def dump(self):
        shape = "hidden" if self.cursor_hidden else "shape %d-%d" % self.cursor_shape
        out = [f"mode {self.mode:02X}h {self.cols}x{self.rows} cursor {self.cursor} {shape}"]
        out += [f"{r:2}|{self.text(r)}|" for r in range(1, self.rows + 1)]
        return "\n".join(out)

    def __repr__(self):
        return f"<Screen {self.cols}x{self.rows} mode {self.mode:02X}h cursor {self.cursor}>"


class MouseState:
    """The launcher's mouse driver at a snapshot: its cursor counter (0 shown,
    below 0 hidden) and how often it was reset, shown and hidden."""

    def __init__(self, payload):
        self.level, self.resets, self.shows, self.hides = struct.unpack("<hHHH", payload[:8])

    @property
    def shown(self):
        return self.level >= 0

    def __repr__(self):
        return f"<Mouse level {self.level} resets {self.resets} shows {self.shows} hides {self.hides}>"


# ---------------------------------------------------------------- results

_SETUP_ERRORS = {
    1: "KEYS.DAT not found", 2: "KEYS.DAT malformed", 3: "key script too long",
    4: "no program named", 5: "no EMS driver", 6: "EMS allocation failed (EMS error %02Xh)",
    7: "cannot leave that much conventional memory",
    8: "PATH.DAT: no PATH to replace, or one shorter than the new value",
    8: "no XMS driver", 9: "XMS allocation failed (XMS error %02Xh)",
    10: "unknown mouse driver kind",
}


def parse_records(data):
    """(records, used): complete (type, payload) records and the bytes they take."""
    recs, i = [], 0
    while i + 3 <= len(data):
        n = data[i + 1] | data[i + 2] << 8
        if i + 3 + n > len(data):
            break
        recs.append((chr(data[i]), data[i + 3:i + 3 + n]))
        i += 3 + n
    return recs, i


class Result:
    """What one run left behind.

    events: ("stderr", bytes) / ("snap", Screen) / ("exhausted", Screen) in the order they happened.
    """

    def __init__(self):
        self.exit_code = None      # AL of int 21h 4Dh
        self.exit_type = None      # AH: 0 normal, 1 Ctrl+C, 2 critical error, 3 resident
        self.exec_error = None     # DOS error code when EXEC failed
        self.timed_out = False
        self.exhausted = False
        self.exhausted_screen = None
        self.screens = []
        self.final = None
        self.stderr_writes = []
        self.events = []
        self.info = {}
        self.elapsed = 0.0
        self.workdir = None
        self.drive_c = None
        self.dosbox_output = ""
        self._cleanup = None

    @property
    def stderr(self):
        return b"".join(self.stderr_writes)

    @property
    def last_screen(self):
        for s in (self.final, self.exhausted_screen, *reversed(self.screens)):
            if s is not None:
                return s
        return None

    def describe(self):
        """A summary for failure messages."""
        out = [f"exit_code={self.exit_code} exit_type={self.exit_type} exec_error={self.exec_error} "
               f"timed_out={self.timed_out} exhausted={self.exhausted} snaps={len(self.screens)} "
               f"elapsed={self.elapsed:.2f}s"]
        if self.stderr:
            out.append(f"stderr={self.stderr!r}")
        s = self.last_screen
        if s is not None:
            out.append(s.dump())
        if self.workdir:
            out.append(f"workdir={self.workdir}")
        return "\n".join(out)

    def cleanup(self):
        if self._cleanup is not None:
            self._cleanup()


def _apply_records(result, recs):
    mouse = screen_mouse = None
    for kind, p in recs:
        if kind in ("S", "X", "F"):
            screen_mouse, mouse = mouse, None
        if kind == "M":
            mouse = MouseState(p)
        elif kind == "B":
            psp, free, ems, resident = struct.unpack("<4H", p[:8])
            result.info = {"launcher_psp": psp, "free_paras": free,
                           "ems_handle": None if ems == 0xFFFF else ems,
                           "resident_paras": resident}
        elif kind == "S":
            s = Screen(p)
            s.mouse = screen_mouse
            result.screens.append(s)
            result.events.append(("snap", s))
        elif kind == "X":
            result.exhausted = True
            result.exhausted_screen = Screen(p)
            result.exhausted_screen.mouse = screen_mouse
            result.events.append(("exhausted", result.exhausted_screen))
        elif kind == "E":
            result.stderr_writes.append(bytes(p))
            result.events.append(("stderr", bytes(p)))
        elif kind == "R":
            result.exit_code, result.exit_type = p[0], p[1]
        elif kind == "N":
            result.exec_error = p[0] | p[1] << 8
        elif kind == "F":
            result.final = Screen(p)
            result.final.mouse = screen_mouse
        elif kind == "O":
            msg = _SETUP_ERRORS.get(p[0], f"setup failure {p[0]}")
            if "%" in msg:
                msg %= p[1]
            raise HarnessError(msg)
        else:
            raise HarnessError(f"unknown record {kind!r} in OUT.DAT")


# ---------------------------------------------------------------- building

def _cache_dir():
    base = os.environ.get("DUV_BUILD_DIR")
    d = Path(base) / "harness-cache" if base else Path(tempfile.gettempdir()) / f"duv-harness-{os.getuid()}"
    d.mkdir(parents=True, exist_ok=True)
    return d


def build_com(src):
    """Assembles src with nasm (-f bin) into the cache, once per content; returns the COM path."""
    src = Path(src)
    h = hashlib.sha256(src.read_bytes())
    for inc in sorted(src.parent.glob("*.inc")):
        h.update(inc.read_bytes())
    out = _cache_dir() / f"{src.stem.upper()}-{h.hexdigest()[:16]}.COM"
    if not out.exists():
        tmp = out.with_suffix(f".{os.getpid()}.tmp")
        proc = subprocess.run(["nasm", "-f", "bin", "-I", f"{src.parent}/", "-o", str(tmp), str(src)],
                              capture_output=True, text=True)
        if proc.returncode != 0:
            tmp.unlink(missing_ok=True)
            raise HarnessError(f"nasm {src}:\n{proc.stderr}")
        os.replace(tmp, out)
    return out


def harness_com():
    """DUVTEST.COM: the one DUV_HARNESS_COM names if it exists, else assembled into the cache."""
    prebuilt = os.environ.get("DUV_HARNESS_COM")
    if prebuilt and Path(prebuilt).is_file():
        return Path(prebuilt)
    return build_com(HARNESS_SRC)


# ---------------------------------------------------------------- running

# pre-commands that give the text screen its height; others are not needed yet
# Commands that set up the screen before the program starts, by rows.
_SCREEN_SETUP = {25: [], 43: [f"{HARNESS_DRIVE}:\\ROWS.COM 43"], 50: [f"{HARNESS_DRIVE}:\\ROWS.COM 50"]}
ROWS_SRC = HARNESS_DIR / "rows.asm"


def _check_dos_text(what, s, allow_redirect=False):
    bad = set("\r\n") if allow_redirect else set("\r\n<>|")
    if any(c in bad for c in s):
        raise ValueError(f"{what} {s!r}: the DOSBox shell would misread it")
    return s


def _put_files(root, files):
    for name, content in (files or {}).items():
        dest = root.joinpath(*name.replace("\\", "/").split("/"))
        dest.parent.mkdir(parents=True, exist_ok=True)
        if isinstance(content, (bytes, bytearray)):
            dest.write_bytes(content)
        elif isinstance(content, str) and not os.path.exists(content):
            raise HarnessError(f"file for {name} not found: {content}")
        elif Path(content).is_dir():
            shutil.copytree(content, dest, dirs_exist_ok=True)
        else:
            shutil.copyfile(content, dest)


def _conf(workdir, c_dir, h_dir, *, program, args, ems, xms, umb, memsize_mb, env, freesize_mb,
          floppy_a, floppy_image, drive_d, pre_commands, screen_commands, cwd, screen_rows, machine, cycles,
          emulator):
    def quoted(p):
        p = str(Path(p).resolve())
        if '"' in p:
            raise HarnessError(f"path {p} cannot be mounted")
        return f'"{p}"'

    auto = ["@echo off"]
    mount_c = f"mount c {quoted(c_dir)}"
    if freesize_mb is not None:
        mount_c += f" -freesize {int(freesize_mb)}"
    auto.append(mount_c)
    auto.append(f"mount {HARNESS_DRIVE.lower()} {quoted(h_dir)}")
    if floppy_a is not None:
        auto.append(f"mount a {quoted(floppy_a)} -t floppy")
    if floppy_image is not None:
        auto.append(f"imgmount a {quoted(floppy_image)} -t floppy")
    if drive_d is not None:
        auto.append(f"mount d {quoted(drive_d)}")
    if emulator == "dosbox-x":
        # PATH is put right by the launcher
        auto += [f"set {k}=" for k in DOSBOXX_EXTRA_ENV if k not in (env or {})]
    for k, v in (env or {}).items():
        auto.append(_check_dos_text("environment entry", f"set {k}={v}"))
    auto.append("c:")
    auto += [_check_dos_text("pre-command", c, allow_redirect=True) for c in pre_commands]
    auto.append(_check_dos_text("cwd", f"cd {cwd}"))
    auto.append("cls")
    # After cls, which sets the 25-row mode again.
    auto += _SCREEN_SETUP[screen_rows]
    auto += [_check_dos_text("screen command", c) for c in screen_commands]
    line = f"{HARNESS_DRIVE}:\\DUVTEST.COM {program}" + (f" {args}" if args else "")
    if len(line) - len(f"{HARNESS_DRIVE}:\\DUVTEST.COM") > 126:
        raise ValueError("program and arguments exceed a DOS command tail")
    auto.append(_check_dos_text("command line", line))
    auto.append("exit")
    tf = lambda b: "true" if b else "false"
    return "\n".join([
        "[sdl]", "fullscreen=false", "output=surface", "autolock=false",
        "[dosbox]", f"machine={machine}", f"memsize={int(memsize_mb)}",
        f"captures={workdir / 'capture'}",
        "[render]", "frameskip=0", "aspect=false", "scaler=none",
        "[cpu]", "core=auto", "cputype=auto", f"cycles={cycles}",
        "[mixer]", "nosound=true",
        "[midi]", "mpu401=none", "mididevice=none",
        "[sblaster]", "sbtype=none", "oplmode=none",
        "[gus]", "gus=false",
        "[speaker]", "pcspeaker=false", "tandy=off", "disney=false",
        "[joystick]", "joysticktype=none",
        "[serial]", "serial1=disabled", "serial2=disabled", "serial3=disabled", "serial4=disabled",
        "[dos]", f"xms={tf(xms)}", f"ems={tf(ems)}", f"umb={tf(umb)}", "keyboardlayout=none",
        "[ipx]", "ipx=false",
        "[autoexec]", *auto, "",
    ])


def _session(command, workdir, log_path, out_path, penv, timeout, stop_on_exhausted, result):
    """Runs the emulator until it ends, the script runs out or the time is up; its exit status.
    What it says is added to the log."""
    t0 = time.monotonic()
    with open(log_path, "ab") as log:
        proc = subprocess.Popen(command, cwd=workdir,
                                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                env=penv)
        parsed = 0  # OUT.DAT bytes already looked at for an exhausted record
        try:
            while proc.poll() is None:
                if time.monotonic() - t0 > timeout:
                    result.timed_out = True
                    break
                if stop_on_exhausted and out_path.exists():
                    with open(out_path, "rb") as f:
                        f.seek(parsed)
                        recs, used = parse_records(f.read())
                    parsed += used
                    if any(k == "X" for k, _ in recs):
                        break
                time.sleep(0.02)
        finally:
            if proc.poll() is None:
                proc.kill()
            proc.wait()
    return proc.returncode


def _emulators_dir():
    """The installed npm package `emulators` (tools/ensure-deps.sh puts it in the build tree)."""
    d = os.environ.get("DUV_EMULATORS_DIR")
    d = Path(d) if d else HERE.parents[1] / "build" / "npm" / "node_modules" / "emulators"
    if shutil.which("node") is None:
        raise HarnessError("node not installed: run tools/ensure-deps.sh")
    if not (d / "dist" / "wdosbox-x.js").is_file():
        raise HarnessError(f"DOSBox-X not found in {d}: run tools/ensure-deps.sh")
    return d


def run_dos(program, args="", keys=(), files=None, *, ems=True, xms=True, umb=True, memsize_mb=16, env=None,
            freesize_mb=None, floppy_a=None, floppy_image=None, drive_d=None, pre_commands=(), screen_commands=(),
            cwd="\\", leave_kb=0, ems_pages=0, xms_kb=0, timeout=60, screen_rows=25, machine="svga_s3", cycles="max",
            emulator=None, run_to_end=False, mouse=None):
    """Runs program (a DOS path, relative to cwd on C:) under the launcher and returns a Result.

    keys: key names, single characters, int codes, SNAP and BREAK (see key(), text()), and
    mouse events (press(), click(), double_click(), right_click(), pause(), ...).
    mouse: the INT 33h the program finds, one of MOUSE_DRIVERS: the launcher's own
    driver, which plays the script's mouse events (the default, in place of the
    emulator's), "none" (the vector is 0) or "refusing" (its reset says no driver);
    None takes DUV_MOUSE, else "launcher", so that DUV_MOUSE=none runs a whole
    suite without a mouse driver.
    files: {"DOS/PATH": bytes | host path (file or directory)} put on C: before the run.
    leave_kb: the largest free conventional block is this many KB when the program starts (0: all).
    ems_pages: EMS pages held by the launcher while the program runs.
    xms_kb: KB of XMS held by the launcher while the program runs.
    umb: upper memory blocks (DOS 5's link and XMS's), which both emulators offer only with XMS on.
    floppy_a, drive_d: host directories mounted as A: (floppy) and D:.
    floppy_image: a diskette image file mounted as A:; the run gets a copy, the file stays as it was.
    screen_commands: run after the screen is cleared, right before the program: to start it in
    another video mode, page or blinking state.
    machine: DOSBox's machine type; "hercules" gives a monochrome display.
    cycles: DOSBox's cycles setting: "max", or "fixed N" (N instructions an emulated
    millisecond), under which emulated time repeats exactly from run to run.
    emulator: one of EMULATORS; None takes default_emulator().
    run_to_end: go on after the key script ran out, until the session ends (for a
    batch whose later programs read no keys); otherwise the run stops there.
    """
    emulator = emulator or default_emulator()
    if emulator not in EMULATORS:
        raise ValueError(f"unknown emulator {emulator!r}")
    if screen_rows not in _SCREEN_SETUP:
        raise NotImplementedError(f"{screen_rows}-row screens are not set up yet")
    if emulator == "dosbox" and shutil.which("dosbox") is None:
        raise HarnessError("dosbox not installed")
    if emulator == "dosbox-x":
        _emulators_dir()
    _check_dos_text("program", program)
    _check_dos_text("arguments", args)
    for k, v in (env or {}).items():
        _check_dos_text("environment entry", f"{k}={v}")
    for c in pre_commands:
        _check_dos_text("pre-command", c, allow_redirect=True)
    script = encode_keys(keys, leave_kb, ems_pages, xms_kb, mouse or os.environ.get("DUV_MOUSE", "launcher"))

    keep = os.environ.get("DUV_KEEP") == "1"
    workdir = Path(tempfile.mkdtemp(prefix="duvbox-"))
    result = Result()
    result.workdir = workdir
    if keep:
        print(f"duvbox: keeping {workdir}", file=sys.stderr)
    else:
        result._cleanup = weakref.finalize(result, shutil.rmtree, workdir, True)
    c_dir, h_dir = workdir / "c", workdir / HARNESS_DRIVE.lower()
    c_dir.mkdir()
    h_dir.mkdir()
    result.drive_c = c_dir
    _put_files(c_dir, files)
    if floppy_image is not None:
        if floppy_a is not None:
            raise ValueError("floppy_a and floppy_image both name drive A:")
        floppy_image = shutil.copyfile(floppy_image, workdir / "A.IMG")
    shutil.copyfile(harness_com(), h_dir / "DUVTEST.COM")
    if screen_rows != 25:
        shutil.copyfile(build_com(ROWS_SRC), h_dir / "ROWS.COM")
    (h_dir / "KEYS.DAT").write_bytes(script)
    if emulator == "dosbox-x":
        (h_dir / "PATH.DAT").write_bytes((env or {}).get("PATH", START_PATH).encode("cp437"))
    conf = workdir / "dosbox.conf"
    conf.write_text(_conf(workdir, c_dir, h_dir, program=program, args=args, ems=ems, xms=xms, umb=umb,
                          memsize_mb=memsize_mb, env=env, freesize_mb=freesize_mb,
                          floppy_a=floppy_a, floppy_image=floppy_image, drive_d=drive_d,
                          pre_commands=pre_commands,
                          screen_commands=screen_commands, cwd=cwd, screen_rows=screen_rows, machine=machine,
                          cycles=cycles,
                          emulator=emulator))

    out_path = h_dir / "OUT.DAT"
    log_path = workdir / "dosbox.log"
    if emulator == "dosbox":
        command = ["dosbox", "-conf", str(conf), "-noconsole"]
        stop_on_exhausted = not run_to_end
    else:
        # DOSBox-X ends the session itself when the script runs out, after it
        # has copied the drives back
        mounted = [c_dir, h_dir] + [p for p in (floppy_a, floppy_image, drive_d) if p is not None]
        command = ["node", str(DOSBOXX_SCRIPT), str(_emulators_dir()), str(conf), str(timeout),
                   str(out_path.resolve())] + [str(Path(p).resolve()) for p in mounted]
        stop_on_exhausted = False
        timeout += DOSBOXX_GRACE_S
    penv = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    t0 = time.monotonic()
    log_path.write_bytes(b"")
    for attempt in range(1, DOSBOXX_ATTEMPTS + 1):
        out_path.unlink(missing_ok=True)
        logged = log_path.stat().st_size
        returncode = _session(command, workdir, log_path, out_path, penv, timeout,
                              stop_on_exhausted, result)
        if emulator == "dosbox":
            break
        if returncode == DOSBOXX_TIMEOUT:
            result.timed_out = True
        # the emulator's own trap; the drives were not copied back, so the
        # session can simply run again
        with open(log_path, "rb") as f:
            f.seek(logged)
            said = f.read().decode(errors="replace")
        if returncode != DOSBOXX_FAILED or DOSBOXX_TRAP not in said:
            break
        print(f"duvbox: DOSBox-X trapped (attempt {attempt}); running the session again", file=sys.stderr)
    result.elapsed = time.monotonic() - t0
    result.dosbox_output = log_path.read_text(errors="replace")

    if not out_path.exists():
        raise HarnessError(f"the launcher did not start; {emulator} said:\n{result.dosbox_output}"
                           f"\n(workdir {workdir})")
    recs, _ = parse_records(out_path.read_bytes())
    _apply_records(result, recs)
    return result
