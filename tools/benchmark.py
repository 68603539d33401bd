#!/usr/bin/env python3
"""What the swapping executor costs: emulated time, PIT-timed, and memory.

Time. TIMER.COM (tools/timer.asm) runs a program and records how long it took
in emulated time, read from PIT channel 0 in mode 2 and the BIOS tick count
(0.84 us steps). A figure is the cost of one run: the interval of a program
that makes N runs, less the interval of the same program making none, over N,
so that start-up and exit cancel out. Each figure is measured twice:
- under cycles=fixed 20000, where emulated time counts the instructions run
  (20,000 a millisecond), whatever the machine and its load: the figure to
  compare builds with (the timings of a figure agree within a few us a run);
  DOSBox's own services (EXEC, files, console) run as host code and cost
  next to nothing there, but for its charge of about 0.65 ms for each file
  read or write of 8 KB or more;
- under cycles=max, where DOSBox runs as fast as the host lets it and takes a
  while to settle on a new kind of load: each mode is warmed up first (the
  same runs for 1.5 s), and the spread over several runs is given.

The figures:
- a Compile round trip from DUVSHELL's main menu with a trivial compiler
  (NOP.EXE): the menu key, the swap out, the tool, the swap in, the key
  prompt and its key, the screen back and the menu, for each store (EMS, XMS,
  the swap file), each in a DOSBox with that store and no better one;
- a swapped run of NOP.EXE alone, through RunWithSwap in SWAPBIG.EXE (SWAPRUN
  with 48 KB more code and its heap grown so that its region is the size of
  DUVSHELL's own, which a first, short run measures), against a plain EXEC;
- the copies alone (tools/swapprobe.asm): the EMS moves, the XMS moves and
  the swap file's writes, commit and overlay load of exactly SWAPBIG's region, each
  between plain EXECs, over a plain EXEC; and the swap file's four messages,
  which the test launcher logs (a file write each).

Memory: the largest block REPORT.EXE gets when DUVSHELL starts it as its
editor (with DOSBox's environment, with a configured Path of 65 characters,
with its output captured) and through RunWithSwap, against the same child at
the bare DOS prompt under the same launcher, without upper memory blocks and
with them (where the resident part runs); then the same in DOSBox-X.

Bytes: what the first Compile round trip of a DUVSHELL start and each later
one write to the store and read back (tools/callcount.asm counts DOS's reads
and writes on files, EMS 4.0's moves and the XMS driver's, and an overlay load of the swap file
as its region read back whole).

The work as it grows, each figure over the same session without that work:
the directory list (Enter on *.C to the list drawn, and Esc) in a directory
of 10 to 5,000 files; the Messages window over 100, 400 and 1,000 captured
lines of 40 characters (from the tool's end to the window: a Compile round
trip with $CAP, less the same trip over no output and less what the tool
itself takes to write the lines); F1 on the first topic of DUV.HLP and on
Quit's (the last); and DUVSHELL's start to its first screen and Alt+X.

Also: the INT 21h and INT 67h calls a swapped run makes beyond a plain EXEC
(tools/callcount.asm), and the sizes of the region and of the executables.

    tools/benchmark.py [--build-dir build/dos] [--runs 200] [--trips 100] [--repeats 5] [--warm-up 1500]
"""
import argparse
import json
import statistics
import struct
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
from duvbox import build_com, key, run_dos, text  # noqa: E402
from shell_session import config_of as config  # noqa: E402

PIT_HZ = 1193182
FIXED_CYCLES = 20000
FIXED = f"fixed {FIXED_CYCLES}"
WARM_UP_MS = 1500
FIXED_REPEATS = 3
AIM_BYTES = 2048
PROGRAMS = ["SWAPRUN.EXE", "SWAPBIG.EXE", "REPORT.EXE", "NOP.EXE", "DUVSHELL.EXE", "CAPTOOL.EXE"]
# The launcher's key script holds at most this many keys.
KEYS_MAX = 2047


def enter_source(name):
    return [key("Ctrl+Y")] + text(name) + [key("Enter")]


# Added to the PATH found, as a Path that names more directories is written.
LONG_PATH = ";C:\\DEVELOP\\BIN;C:\\DEVELOP\\TOOLS;C:\\LANGUAGE\\BIN;C:\\UTILS;C:\\BATS"
assert len(LONG_PATH) == 65
# DUVSHELL runs REPORT.EXE as the editor of HELLO.PAS, of HELLO.ASM (whose
# configuration sets a Path) and of HELLO.C (whose output it captures).
MEMORY_FILES = {
    "HELLO.PAS": b"", "HELLO.ASM": b"", "HELLO.C": b"",
    "DUV_PAS.CFG": config(Editor="C:\\REPORT.EXE"),
    "DUV_ASM.CFG": config(Path=LONG_PATH, Editor="C:\\REPORT.EXE"),
    "DUV_C.CFG": config(Editor="C:\\REPORT.EXE", EditorParams="$CAP"),
}
SHELL_KEYS = enter_source("HELLO.PAS") + ["e", "x", "q"]
PATH_KEYS = enter_source("HELLO.ASM") + ["e", "x", "q"]
CAPTURE_KEYS = enter_source("HELLO.C") + ["e", "Esc", "q"]

# The round trip: Compile runs NOP.EXE; a key ends the prompt.
TRIP_FILES = {"TRIP.PAS": b"", "DUV_PAS.CFG": config(Compiler="C:\\NOP.EXE")}


def trip_keys(trips):
    return enter_source("TRIP.PAS") + ["c", "x"] * trips + ["q"]


# Store name, the DOSBox it gets (no better store offered), SWAPRUN's name for it.
STORES = [("EMS", dict(ems=True, xms=True), "ems"), ("XMS", dict(ems=False, xms=True), "xms"),
          ("swap file", dict(ems=False, xms=False), "file")]
HEAP_GRANULE = 4
HEAP_HEADER = 4


def batch_file(lines):
    return ("\r\n".join(["@echo off"] + lines) + "\r\n").encode()


def report_value(lines, key_name):
    return [line.split("=", 1)[1] for line in lines if line.startswith(key_name + "=")]


def value(lines, key_name):
    for line in lines:
        if line.startswith(key_name + " "):
            return line[len(key_name) + 1:]
    raise SystemExit(f"benchmark: no '{key_name}' line in {lines}")


def checked(r, what):
    if r.timed_out or r.exhausted:
        raise SystemExit(f"benchmark: {what}: the session " + ("timed out" if r.timed_out else "ran out of keys")
                         + "\n" + r.describe())
    return r


# ---------------------------------------------------------------- time

class Mode:
    """One figure: a batch line that makes `runs` runs, and its keys if it reads any.
    line(n) is the command that makes n runs; keys(n) the keys it reads."""

    def __init__(self, label, line, runs, keys=None, warm_up=None):
        self.label, self.line, self.runs = label, line, runs
        self.keys = keys or (lambda n: [])
        self.warm_up = warm_up or (lambda ms: [f"TIMER.COM /W:{ms} {line(runs)}"])


def timed_session(modes, store_options, files, cycles, repeats, warm_up_ms):
    """{label: [ms a run, one for each repeat]}: each mode warmed up (under
    cycles=max), then `repeats` pairs of N runs and none."""
    lines, keys = [], []
    for mode in modes:
        if cycles != FIXED and warm_up_ms > 0:
            warm = mode.warm_up(warm_up_ms)
            lines += warm
            keys += mode.keys(mode.runs) * sum(1 for line in warm if "DUVSHELL" in line)
        for _ in range(repeats):
            lines += [f"TIMER.COM {mode.line(mode.runs)}", f"TIMER.COM {mode.line(0)}"]
            keys += mode.keys(mode.runs) + mode.keys(0)
    if len(keys) > KEYS_MAX:
        raise SystemExit(f"benchmark: {len(keys)} keys, the launcher takes {KEYS_MAX}: fewer --trips or --repeats")
    files = dict(files, **{"TIME.BAT": batch_file(lines), "TIMER.COM": build_com(ROOT / "tools" / "timer.asm")})
    r = checked(run_dos("Z:\\COMMAND.COM", "/C TIME.BAT", keys=keys, files=files, cycles=cycles,
                        run_to_end=True, timeout=900, **store_options), f"timing at cycles={cycles}")
    data = (r.drive_c / "TIMES.DAT").read_bytes()
    records = [struct.unpack_from("<IH", data, i) for i in range(0, len(data), 6)]
    if len(records) != 2 * repeats * len(modes):
        raise SystemExit(f"benchmark: {len(records)} timings for {2 * repeats * len(modes)} runs")
    out = {}
    for m, mode in enumerate(modes):
        per_run = []
        for i in range(repeats):
            (with_runs, status_n), (without, status_0) = records[2 * (m * repeats + i):2 * (m * repeats + i) + 2]
            if status_n != 0 or status_0 != 0:
                raise SystemExit(f"benchmark: {mode.label}: exit {status_n:#x} and {status_0:#x} "
                                 "(100h and more: it could not start)")
            per_run.append(1000 * (with_runs - without) / PIT_HZ / mode.runs)
        out[mode.label] = per_run
    return out, r


def swapbig(options):
    return lambda n: f"SWAPBIG.EXE {options}/N /R:{n} NOP.EXE"


def measure_times(files, cycles, repeats, runs, trips, grow, region, warm_up_ms):
    """{label: [ms a run]} for every mode, and {store: {(store SWAPBIG used, its region)}}."""
    times, used = {}, {}
    trip_files = dict(files, **TRIP_FILES)
    for name, options, _ in STORES:
        swapped = swapbig(grow)
        modes = [
            Mode(f"trip {name}", lambda n: "DUVSHELL.EXE", trips, keys=trip_keys,
                 warm_up=lambda ms: [f"TIMER.COM /W:{ms} {swapped(runs)}", "DUVSHELL.EXE"]),
            Mode(f"swap {name}", swapped, runs),
        ]
        if name == "EMS":
            probe = lambda piece: (lambda n: f"PROBE.COM {piece} {n} {region}")
            modes += [Mode("plain", swapbig("/P "), runs)]
            modes += [Mode(f"probe {piece}", probe(piece), runs) for piece in "PEXFM"]
        got, r = timed_session(modes, options, dict(trip_files, **{"PROBE.COM": build_com(ROOT / "tools" /
                                                                                            "swapprobe.asm")}),
                               cycles, repeats, warm_up_ms)
        times.update(got)
        log = (r.drive_c / "SWAPRUN.TXT").read_text().splitlines()
        used[name] = {(line.split()[1], int(line.split()[3])) for line in log if line.startswith("store ")}
    return times, used


# ---------------------------------------------------------------- growth

LIST_SIZES = [10, 100, 1000, 2000, 5000]
CAPTURE_LINES = [100, 400, 1000]
CAPTURED_LINE = b"Compiling MODULE.C: 40 characters a line"
assert len(CAPTURED_LINE) == 40


def shell_mode(label, runs, keys):
    """A mode whose every run is one DUVSHELL session; warmed up with NOP.EXE and one session."""
    return Mode(label, lambda n: "DUVSHELL.EXE", runs, keys=keys,
                warm_up=lambda ms: [f"TIMER.COM /W:{ms} NOP.EXE", "DUVSHELL.EXE"])


def list_files(count):
    """count empty .C files, made in no order of their names, and the configuration for .C."""
    return {"DUV_C.CFG": config(), **{f"F{(i * 2357) % count:05}.C": b"" for i in range(count)}}


def capture_setup(counts):
    """Files and extensions: CAP.Ln compiles with CAPTOOL.EXE typing OUTn.TXT, lines[n] of them, with $CAP."""
    files = {}
    for n, lines in enumerate([0] + counts):
        files[f"CAP.L{n}"] = b""
        files[f"DUV_L{n}.CFG"] = config(Compiler="C:\\CAPTOOL.EXE", CompilerParams=f"/TYPE C:\\OUT{n}.TXT $CAP")
        files[f"OUT{n}.TXT"] = (CAPTURED_LINE + b"\r\n") * lines
    return files


def help_topics(dist):
    """(first topic's title, Quit's place among the topics, how many there are) of dist's DUV.HLP."""
    titles = [line.split(" ", 1)[1] for line in (dist / "DUV.HLP").read_text("cp437").splitlines()
              if line.startswith("@") and " " in line]
    quit_place = next((i + 1 for i, title in enumerate(titles) if title == "Quit"), 0)
    return (titles[0] if titles else "?"), quit_place, len(titles)


def measure_growth(files, cycles, repeats, runs, warm_up_ms):
    """{label: [ms, one for each repeat]} of the work as it grows."""
    options = dict(ems=True, xms=True)
    out = {}
    open_list = lambda k: [key("Ctrl+Y")] + text("*.C") + [key("Enter"), key("Esc")] * k + [key("Alt+X")]
    for count in LIST_SIZES:
        got, _ = timed_session([shell_mode(f"list {count}", runs, open_list)], options,
                               dict(files, **list_files(count)), cycles, repeats, warm_up_ms)
        out.update(got)
    modes = []
    for n in range(len(CAPTURE_LINES) + 1):
        modes.append(shell_mode(f"capture {n}", runs,
                                lambda k, n=n: enter_source(f"CAP.L{n}") + ["c", "Esc"] * k + ["q"]))
        if n:
            modes.append(Mode(f"tool {n}", lambda k, n=n: f"CAPTOOL.EXE /TYPE C:\\OUT{n if k else 0}.TXT > C:\\T.TMP",
                              1))
    modes.append(shell_mode("help first", runs, lambda k: enter_source("CAP.L0") + ["s"] + ["F1", "Esc"] * k +
                            ["Esc", "q"]))
    modes.append(shell_mode("help last", runs, lambda k: enter_source("CAP.L0") + ["End"] + ["F1", "Esc"] * k +
                            ["q"]))
    starts = max(1, min(runs, 5))
    modes.append(Mode("start", lambda k: f"Z:\\COMMAND.COM /C START{k}.BAT", starts,
                      keys=lambda k: [key("Alt+X")] * k, warm_up=lambda ms: [f"TIMER.COM /W:{ms} NOP.EXE"]))
    batches = {f"START{k}.BAT": batch_file(["DUVSHELL.EXE"] * k) for k in (0, starts)}
    got, _ = timed_session(modes, options, dict(files, **capture_setup(CAPTURE_LINES), **batches), cycles, repeats,
                           warm_up_ms)
    out.update(got)
    for n in range(1, len(CAPTURE_LINES) + 1):
        out[f"capture {n}"] = [a - b - c for a, b, c in zip(got[f"capture {n}"], got["capture 0"], got[f"tool {n}"])]
    return out


# ---------------------------------------------------------------- memory

def child_memory(files, emulator, umb):
    """[at the bare prompt, from DUVSHELL, with a 65-character Path, captured, through RunWithSwap]:
    the largest block REPORT.EXE gets, with upper memory blocks (umb) or without."""
    lines = ["REPORT.EXE", "DUVSHELL.EXE", "DUVSHELL.EXE", "DUVSHELL.EXE", "SWAPRUN.EXE REPORT.EXE"]
    files = dict(files, **MEMORY_FILES, **{"MEM.BAT": batch_file(lines)})
    r = checked(run_dos("Z:\\COMMAND.COM", "/C MEM.BAT", keys=SHELL_KEYS + PATH_KEYS + CAPTURE_KEYS, files=files,
                        emulator=emulator, umb=umb, run_to_end=True, timeout=120), f"memory in {emulator}")
    report = (r.drive_c / "REPORT.TXT").read_text().splitlines()
    largest = [int(x) for x in report_value(report, "LARGEST")]
    paths = report_value(report, "PATH")
    if len(largest) != len(lines) or not paths[2].endswith(LONG_PATH):
        raise SystemExit(f"benchmark: {emulator}: {len(lines)} reports expected, the third with the long Path: "
                         f"{report}")
    return largest


def swapbig_region(files, options=""):
    """SWAPBIG's region in bytes, through the XMS store."""
    r = checked(run_dos("SWAPBIG.EXE", f"{options}/N NOP.EXE", files=files, ems=False, run_to_end=True, timeout=60),
                "SWAPBIG's region")
    log = (r.drive_c / "SWAPRUN.TXT").read_text().splitlines()
    store, size = value(log, "store").split(" size ")
    if store != "xms":
        raise SystemExit(f"benchmark: SWAPBIG used {store}, not XMS")
    return int(size)


def shell_region(files):
    """DUVSHELL's region at a tool, rounded up to whole KB: the XMS block it holds."""
    files = dict(files, **MEMORY_FILES)
    r = checked(run_dos("DUVSHELL.EXE", keys=SHELL_KEYS, files=files, ems=False, run_to_end=True, timeout=60),
                "DUVSHELL's region")
    report = (r.drive_c / "REPORT.TXT").read_text().splitlines()
    blocks = report_value(report, "XMSBLOCKS")
    if len(blocks) != 1 or not blocks[0].isdigit():
        raise SystemExit(f"benchmark: DUVSHELL's XMS block not seen: {report}")
    return int(blocks[0]) * 1024


# ---------------------------------------------------------------- calls

COUNTED_RUNS = 100
DOS_FUNCTIONS = {0x19: "drive", 0x1A: "set DTA", 0x1C: "drive data", 0x25: "set vector", 0x29: "parse name",
                 0x2F: "get DTA", 0x30: "version", 0x32: "drive block", 0x35: "get vector",
                 0x36: "free space", 0x3C: "create", 0x3D: "open", 0x3E: "close", 0x3F: "read", 0x40: "write",
                 0x41: "delete", 0x42: "seek", 0x43: "attributes", 0x44: "IOCTL", 0x45: "duplicate",
                 0x47: "directory", 0x4A: "resize", 0x4B: "exec", 0x52: "memory chain", 0x5B: "create new",
                 0x62: "PSP"}
# SWAPBIG's options that leave it each store in one DOSBox.
STORE_OPTIONS = {"EMS": "", "XMS": "/E ", "swap file": "/E /Y "}


def call_counts(files, options):
    """Per swapped run beyond a plain EXEC, for each store: ({INT 21h function: calls},
    {INT 67h function: calls}, standard-error writes)."""
    lines = []
    modes = [("plain", "/P ")] + list(STORE_OPTIONS.items())
    for i, (_, opts) in enumerate(modes):
        lines += [f"CALLS.COM SWAPBIG.EXE {options}{opts}/N /R:{COUNTED_RUNS} NOP.EXE", f"ren CALLS.DAT C{i}.DAT"]
    files = dict(files, **{"COUNT.BAT": batch_file(lines), "CALLS.COM": build_com(ROOT / "tools" / "callcount.asm")})
    r = checked(run_dos("Z:\\COMMAND.COM", "/C COUNT.BAT", files=files, run_to_end=True, timeout=120), "calls")

    def load(i):
        data = (r.drive_c / f"C{i}.DAT").read_bytes()
        words = struct.unpack_from("<515I", data)
        return words[:256], words[256:512], words[512]

    plain = load(0)
    out = []
    for i, (name, _) in enumerate(modes[1:], 1):
        dos, emm, errw = load(i)
        # SWAPRUN logs one line more than the plain run: a fraction of a call a run.
        per = lambda a, b: {f: n for f in range(256) if (n := round((a[f] - b[f]) / COUNTED_RUNS)) != 0}
        out.append((name, per(dos, plain[0]), per(emm, plain[1]), round((errw - plain[2]) / COUNTED_RUNS)))
    return out


# The trips of the three sessions trip_bytes counts.
BYTE_TRIPS = (0, 1, 11)


def trip_bytes(files):
    """For each store, in a DOSBox with it and no better one: (the bytes written to the store and read
    from it by the first Compile round trip of a DUVSHELL start, the same by each later trip). An overlay
    load of the swap file reads the region whole, as large as EMS's session (first in STORES) moves it."""
    out = []
    for name, options, _ in STORES:
        lines, keys = [], []
        for i, trips in enumerate(BYTE_TRIPS):
            lines += ["CALLS.COM DUVSHELL.EXE", f"ren CALLS.DAT T{i}.DAT"]
            keys += trip_keys(trips)
        run_files = dict(files, **TRIP_FILES, **{"BYTES.BAT": batch_file(lines),
                                                 "CALLS.COM": build_com(ROOT / "tools" / "callcount.asm")})
        r = checked(run_dos("Z:\\COMMAND.COM", "/C BYTES.BAT", keys=keys, files=run_files, run_to_end=True,
                            timeout=120, **options), f"bytes moved, {name}")
        none, one, many = [struct.unpack_from("<3I", (r.drive_c / f"T{i}.DAT").read_bytes(), 513 * 4)
                           for i in range(len(BYTE_TRIPS))]
        later = BYTE_TRIPS[2] - BYTE_TRIPS[1]
        first = [one[k] - none[k] for k in range(3)]
        each = [(many[k] - one[k]) / later for k in range(3)]
        if not out:
            region_first, region_each = first[0], each[0]
        out.append((name, (first[0], first[1] + first[2] * region_first),
                    (each[0], each[1] + each[2] * region_each)))
    return out


def sizes(build, name):
    try:
        return json.loads((build / f"{name}.sizes.json").read_text())
    except (OSError, ValueError) as error:
        raise SystemExit(f"benchmark: cannot read {name}.sizes.json: {error}")


# ---------------------------------------------------------------- report

def spread(values):
    return f"{statistics.median(values):.3f} [{min(values):.3f} to {max(values):.3f}]"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build-dir", type=Path, default=ROOT / "build" / "dos",
                    help="where the DOS executables are (default build/dos)")
    ap.add_argument("--runs", type=int, default=200, help="swapped runs and probe runs a timing (default 200)")
    ap.add_argument("--trips", type=int, default=100, help="Compile round trips a timing (default 100)")
    ap.add_argument("--repeats", type=int, default=5, help="timings of each figure under cycles=max (default 5)")
    ap.add_argument("--warm-up", type=int, default=WARM_UP_MS,
                    help=f"ms each mode runs before it is timed under cycles=max (default {WARM_UP_MS})")
    args = ap.parse_args()
    if min(args.runs, args.trips, args.repeats) < 1 or args.warm_up < 0:
        raise SystemExit("benchmark: --runs, --trips and --repeats must be at least 1, --warm-up at least 0")

    files = {name: args.build_dir / name for name in PROGRAMS}
    for name, path in files.items():
        if not path.exists():
            raise SystemExit(f"benchmark: {path} missing; build first")

    shell_bytes = shell_region(files)
    extra = shell_bytes - swapbig_region(files) - HEAP_HEADER
    extra -= extra % HEAP_GRANULE
    grow = f"/K:{extra} " if extra > 0 else ""
    region = swapbig_region(files, grow)

    labels = ["at the bare DOS prompt", "started from DUVSHELL", "the same, a Path of 65 characters",
              "the same, output captured", "through RunWithSwap"]
    for emulator, title, rows in (("dosbox", "DOSBox 0.74", (0, 1, 2, 3, 4)), ("dosbox-x", "DOSBox-X", (0, 1, 2, 4))):
        lower, upper = child_memory(files, emulator, False), child_memory(files, emulator, True)
        print(f"Memory given to a child below 640 KB: the largest block REPORT.EXE gets ({title})")
        print(f"  {'':35} {'no upper memory':>24}   {'an upper memory block':>24}")
        for i in rows:
            cells = [f"{m[i]:8} bytes" + (f": {m[0] - m[i]:5} less" if i else " " * 12) for m in (lower, upper)]
            print(f"  {labels[i]:35} {cells[0]:>24}   {cells[1]:>24}")
    print()

    fixed, used = measure_times(files, FIXED, FIXED_REPEATS, args.runs, args.trips, grow, region, 0)
    free, _ = measure_times(files, "max", args.repeats, args.runs, args.trips, grow, region, args.warm_up)
    for name, _, expected in STORES:
        if used[name] != {(expected, region)}:
            raise SystemExit(f"benchmark: SWAPBIG's runs meant for {name} with {region} bytes used "
                             + (", ".join(f"{kind} with {size}" for kind, size in sorted(used[name])) or "no store"))
    print("Emulated time in ms a run, PIT-timed: (interval with N runs - interval with none) / N;")
    print(f"median [range] of {FIXED_REPEATS} timings at cycles={FIXED}, and of {args.repeats} at cycles=max, "
          f"each mode there after a {args.warm_up} ms warm-up")
    print(f"  {'':40} {'cycles=' + FIXED:>24}   {'cycles=max':>24}")

    def row(label, key_name, minus=None):
        cells = []
        for times in (fixed, free):
            cells.append(spread([a - b for a, b in zip(times[key_name], times[minus])] if minus else times[key_name]))
        print(f"  {label:40} {cells[0]:>24}   {cells[1]:>24}")

    print(f"Compile round trip from the main menu ({args.trips} trips; NOP.EXE as the compiler)")
    for name, _, _ in STORES:
        row(name, f"trip {name}")
        row("    over a plain EXEC", f"trip {name}", "plain")
    print(f"A swapped run of NOP.EXE alone (SWAPBIG.EXE, {args.runs} runs, a region of {region} bytes; "
          f"DUVSHELL's is {shell_bytes // 1024} KB)")
    row("plain EXEC, no swapping", "plain")
    for name, _, _ in STORES:
        row(f"RunWithSwap, {name}", f"swap {name}")
        row(f"    over a plain EXEC", f"swap {name}", "plain")
    print(f"The copies alone over a plain EXEC (PROBE.COM, {args.runs} runs, the same {region} bytes)")
    row("EMS move-region out and back", "probe E", "probe P")
    row("XMS moves out and back", "probe X", "probe P")
    row("swap file: writes, commit, overlay load", "probe F", "probe P")
    row("swap file: its four messages, as logged", "probe M")
    print()

    runs = max(1, min(args.trips, 10))
    grown_fixed = measure_growth(files, FIXED, FIXED_REPEATS, runs, 0)
    grown_free = measure_growth(files, "max", args.repeats, runs, args.warm_up)
    first_topic, quit_place, topics = help_topics(args.build_dir.parent / "dist")
    print(f"The work as it grows: ms a time, over the same session without it ({runs} times a timing)")
    print(f"  {'':40} {'cycles=' + FIXED:>24}   {'cycles=max':>24}")

    def grown(label, key_name, per=None):
        fixed_ms = statistics.median(grown_fixed[key_name])
        each = f"  ({1000 * fixed_ms / per:.1f} us each)" if per else ""
        print(f"  {label:40} {spread(grown_fixed[key_name]):>24}   {spread(grown_free[key_name]):>24}{each}")

    print("Directory list: Enter on *.C to the list drawn, and Esc")
    for count in LIST_SIZES:
        grown(f"{count} files", f"list {count}", per=count)
    print("Messages window: from the tool's end to the window, and Esc")
    for n, lines in enumerate(CAPTURE_LINES, 1):
        grown(f"{lines} lines of 40 characters", f"capture {n}", per=lines)
    print(f"F1 and Esc: the help window over a topic of DUV.HLP's {topics}")
    grown(f"the first ({first_topic})", "help first")
    grown(f"Quit's, the {quit_place}th", "help last")
    grown("DUVSHELL's start to its first screen, Alt+X", "start")
    print()

    print(f"Calls a swapped run makes beyond a plain EXEC ({COUNTED_RUNS} runs counted)")
    for name, dos, emm, errw in call_counts(files, grow):
        listed = ", ".join(f"{DOS_FUNCTIONS.get(f, f'{f:02X}h')} {n:g}" for f, n in sorted(dos.items()))
        print(f"  {name:10} INT 21h {sum(dos.values()):5g}: {listed}")
        if emm:
            print(f"  {'':10} INT 67h {sum(emm.values()):5g}: " +
                  ", ".join(f"{f:02X}h {n:g}" for f, n in sorted(emm.items())))
        print(f"  {'':10} writes to standard error {errw:g}")
    print()

    print("Bytes a Compile round trip moves to its store and back (DUVSHELL, NOP.EXE as the compiler)")
    print(f"  {'':10} {'first trip: written':>20} {'read':>8}   {'each later one: written':>24} {'read':>8}")
    for name, (first_w, first_r), (later_w, later_r) in trip_bytes(files):
        print(f"  {name:10} {first_w:20} {first_r:8}   {later_w:24.0f} {later_r:8.0f}")
    print()

    print("Sizes")
    print(f"  DUVSHELL's region at a tool    {shell_bytes // 1024:6} KB, rounded up")
    for name in ("DUVSHELL", "SWAPRUN", "SWAPBIG"):
        path = args.build_dir / f"{name}.sizes.json"
        if not path.exists():
            continue
        s = sizes(args.build_dir, name)
        swapped_static = s["code"] - s["resident"] + 16 + s["data"] + s["bss"] + s["stack"]
        print(f"  {name:9} code {s['code']:6} bytes (resident part {s['resident']}), data {s['data']}, "
              f"bss {s['bss']}, stack {s['stack']}; swapped at least {swapped_static} bytes plus the heap in use")
    return 0


if __name__ == "__main__":
    sys.exit(main())
