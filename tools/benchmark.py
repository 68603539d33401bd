#!/usr/bin/env python3
"""What the swapping executor costs, measured in one DOSBox run.

- Memory given to a child: the largest block REPORT.EXE can allocate when
  started by DUVSHELL (as its editor, and as one whose output DUVSHELL
  captures) and through RunWithSwap (by SWAPRUN.EXE), against the same child
  started at the bare DOS prompt. The difference is what stays resident while a child
  runs: the PSP, the resident core and the environment. The aim is 2 KB or less.
  The same three figures in DOSBox-X, in a run of their own, with the reason
  for the difference.
- Swap overhead: N runs of a trivial child (NOP.EXE) through RunWithSwap with
  the EMS store, the XMS store (EMS hidden) and the swap file (EMS hidden and
  all XMS held), and as a plain EXEC without swapping, as times and as ratios
  to the plain EXEC, by SWAPBIG.EXE (SWAPRUN with 32 KB more code), whose heap
  is grown so that its region is the size of DUVSHELL's own, which a first,
  short run measures: the XMS block DUVSHELL holds while its editor runs, in
  whole KB.
- Calls a swapped run makes beyond a plain EXEC: INT 21h and INT 67h by
  function, and the DOS writes to standard error (the file store's messages),
  counted by tools/callcount.asm around SWAPBIG in a run of its own.
- What the copies alone add to a plain EXEC, timed by tools/swapprobe.asm in
  a run of its own: the EMS moves, the XMS moves and the swap file's writes
  and reads of a region of DUVSHELL's size, each between plain EXECs, against
  each store's whole overhead; and the swap file's four messages, which the
  test launcher logs (a file write each).
- The swapped region's size (SwapSize) at a run, and the code and data sizes of
  the executables.

    tools/benchmark.py [--build-dir build/dos] [--runs 2000]

DOSBox runs with cycles=max, so times are emulated time at whatever speed the
host gives it; a warm-up comes first, and the ratios are the figures to read.
"""
import argparse
import json
import re
import struct
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
from duvbox import build_com, run_dos  # noqa: E402

TICKS_PER_SECOND = 1193182 / 65536
AIM_BYTES = 2048
PROGRAMS = ["SWAPRUN.EXE", "SWAPBIG.EXE", "REPORT.EXE", "NOP.EXE", "DUVSHELL.EXE"]

# DUVSHELL runs REPORT.EXE as its editor on HELLO.PAS, then quits.
SHELL_CONFIG = "".join(line + "\r\n" for line in ["", "", "C:\\REPORT.EXE"] + [""] * 10).encode()
SHELL_KEYS = ["Ctrl+Y"] + list("HELLO.PAS") + ["Enter", "e", "x", "q"]
# In the timed run it is then the editor of HELLO.C, whose output is captured.
CAPTURE_CONFIG = "".join(line + "\r\n" for line in ["", "", "C:\\REPORT.EXE", "$CAP"] + [""] * 9).encode()
CAPTURE_KEYS = SHELL_KEYS[:-1] + ["n", "Ctrl+Y"] + list("HELLO.C") + ["Enter", "e", "Esc", "q"]


# Store name, SWAPBIG's options for it, the aim as a ratio to a plain EXEC.
STORES = [("EMS", "", 1.5), ("XMS", "/E ", 1.5), ("swap file", "/E /Y ", 3)]
HEAP_GRANULE = 4
HEAP_HEADER = 4


def batch_file(lines):
    return ("\r\n".join(["@echo off"] + lines) + "\r\n").encode()


# The timed runs of each mode are split into rounds that take turns, so that
# a change in the host's load falls on every mode alike.
ROUNDS = 4


def timed_modes(extra_heap):
    """(label, SWAPBIG options) of the plain EXEC and of each store."""
    grow = f"/K:{extra_heap} " if extra_heap > 0 else ""
    return [("plain EXEC, no swapping", "/P ")] + [(f"RunWithSwap, {name}", grow + options)
                                                   for name, options, _ in STORES]


def batch(runs, extra_heap):
    per_round = max(runs // ROUNDS, 1)
    return batch_file([
        "REPORT.EXE",
        "DUVSHELL.EXE",
        "SWAPRUN.EXE REPORT.EXE",
        f"SWAPRUN.EXE /P /N /R:{max(runs // 3, 1)} NOP.EXE",
    ] + [f"SWAPBIG.EXE {options}/N /R:{per_round} NOP.EXE"
         for _ in range(ROUNDS) for _, options in timed_modes(extra_heap)])


COUNTED_RUNS = 100
DOS_FUNCTIONS = {0x19: "drive", 0x1A: "set DTA", 0x1C: "drive data", 0x25: "set vector", 0x29: "parse name",
                 0x2F: "get DTA", 0x30: "version", 0x32: "drive block", 0x35: "get vector",
                 0x36: "free space", 0x3C: "create", 0x3D: "open", 0x3E: "close", 0x3F: "read", 0x40: "write",
                 0x41: "delete", 0x42: "seek", 0x43: "attributes", 0x44: "IOCTL", 0x45: "duplicate",
                 0x47: "directory", 0x4A: "resize", 0x4B: "exec", 0x5B: "create new", 0x62: "PSP"}


# Measured: 67 paragraphs for 45 bytes used in DOSBox-X, 8 for 33 in DOSBox 0.74.
DOSBOXX_REASON = ("DOSBox-X gives each program's environment a block with about 1 KB to spare, "
                  "and DUVSHELL's stays below the child")


def child_memory(files, emulator):
    """(at the bare prompt, from DUVSHELL, through RunWithSwap): the largest block REPORT.EXE gets."""
    files = dict(files, **{"MEM.BAT": batch_file(["REPORT.EXE", "DUVSHELL.EXE", "SWAPRUN.EXE REPORT.EXE"])})
    r = run_dos("Z:\\COMMAND.COM", "/C MEM.BAT", keys=SHELL_KEYS, files=files, emulator=emulator, timeout=60)
    report = (r.drive_c / "REPORT.TXT").read_text().splitlines()
    largest = [int(x) for x in report_value(report, "LARGEST")]
    if len(largest) != 3:
        raise SystemExit(f"benchmark: {emulator}: three LARGEST lines expected: {report}")
    return largest


def call_counts(files, options):
    """Per swapped run beyond a plain EXEC, for each store: ({INT 21h function: calls},
    {INT 67h function: calls}, standard-error writes)."""
    lines = []
    modes = [("plain", "/P ")] + [(name, opts) for name, opts, _ in STORES]
    for i, (_, opts) in enumerate(modes):
        lines += [f"CALLS.COM SWAPBIG.EXE {options}{opts}/N /R:{COUNTED_RUNS} NOP.EXE", f"ren CALLS.DAT C{i}.DAT"]
    files = dict(files, **{"COUNT.BAT": batch_file(lines), "CALLS.COM": build_com(ROOT / "tools" / "callcount.asm")})
    r = run_dos("Z:\\COMMAND.COM", "/C COUNT.BAT", files=files, timeout=120)

    def load(i):
        data = (r.drive_c / f"C{i}.DAT").read_bytes()
        words = struct.unpack("<513I", data)
        return words[:256], words[256:512], words[512]

    plain = load(0)
    out = []
    for i, (name, _) in enumerate(modes[1:], 1):
        dos, emm, errw = load(i)
        # SWAPRUN logs one line more than the plain run: a fraction of a call a run.
        per = lambda a, b: {f: n for f in range(256) if (n := round((a[f] - b[f]) / COUNTED_RUNS)) != 0}
        out.append((name, per(dos, plain[0]), per(emm, plain[1]), round((errw - plain[2]) / COUNTED_RUNS)))
    return out


# The pieces PROBE.COM times, in its order: (label, store whose copies they are); all but the
# first and the last are timed with a plain EXEC.
PROBE_PIECES = [("a plain EXEC", None), ("the EMS moves", "EMS"), ("the XMS moves", "XMS"),
                ("the file's writes and reads", "swap file"),
                ("the file's messages, as logged", None)]
PROBE_REGION = 91136


def pieces_alone(files):
    """ms a run of each of PROBE_PIECES."""
    files = {"NOP.EXE": files["NOP.EXE"], "PROBE.COM": build_com(ROOT / "tools" / "swapprobe.asm")}
    r = run_dos("PROBE.COM", files=files, timeout=120, run_to_end=True)
    data = (r.drive_c / "PROBE.DAT").read_bytes()
    words = struct.unpack(f"<{len(data) // 4}I", data)
    # The first pass warms DOSBox's cycles up.
    pairs = list(zip(words[0::2], words[1::2]))[len(PROBE_PIECES):]
    out = []
    for i in range(len(PROBE_PIECES)):
        runs, ticks = (sum(x) for x in zip(*pairs[i::len(PROBE_PIECES)]))
        out.append(1000 * ticks / TICKS_PER_SECOND / runs)
    return out


def region_sizes(files):
    """(DUVSHELL's region rounded up to whole KB, SWAPBIG's region in bytes),
    both through the XMS store."""
    files = dict(files, **{"SIZE.BAT": batch_file(["DUVSHELL.EXE", "SWAPBIG.EXE REPORT.EXE"])})
    r = run_dos("Z:\\COMMAND.COM", "/C SIZE.BAT", keys=SHELL_KEYS, files=files, ems=False, timeout=60)
    report = (r.drive_c / "REPORT.TXT").read_text().splitlines()
    blocks = report_value(report, "XMSBLOCKS")
    if len(blocks) != 2 or not blocks[0].isdigit():
        raise SystemExit(f"benchmark: DUVSHELL's XMS block not seen: {report}")
    log = (r.drive_c / "SWAPRUN.TXT").read_text().splitlines()
    store, size = value(log, "store").split(" size ")
    if store != "xms":
        raise SystemExit(f"benchmark: SWAPBIG used {store}, not XMS")
    return int(blocks[0]) * 1024, int(size)


def swaprun_runs(log):
    """The log split into one list of lines for each SWAPRUN start."""
    runs = []
    for line in log:
        if line.startswith("run "):
            runs.append([])
        if runs:
            runs[-1].append(line)
    return runs


def value(lines, key):
    for line in lines:
        if line.startswith(key + " "):
            return line[len(key) + 1:]
    raise SystemExit(f"benchmark: no '{key}' line in {lines}")


def report_value(lines, key):
    return [line.split("=", 1)[1] for line in lines if line.startswith(key + "=")]


def sizes(build, name):
    try:
        return json.loads((build / f"{name}.sizes.json").read_text())
    except (OSError, ValueError) as error:
        raise SystemExit(f"benchmark: cannot read {name}.sizes.json: {error}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build-dir", type=Path, default=ROOT / "build" / "dos",
                    help="where the DOS executables are (default build/dos)")
    ap.add_argument("--runs", type=int, default=2000, help="runs of the trivial child in each mode")
    args = ap.parse_args()

    files = {name: args.build_dir / name for name in PROGRAMS}
    for name, path in files.items():
        if not path.exists():
            raise SystemExit(f"benchmark: {path} missing; build first")
    files["HELLO.PAS"] = b""
    files["DUV_PAS.CFG"] = SHELL_CONFIG
    shell_region, swaprun_region = region_sizes(files)
    extra = shell_region - swaprun_region - HEAP_HEADER
    extra -= extra % HEAP_GRANULE
    files["BENCH.BAT"] = batch(args.runs, extra)
    files["HELLO.C"] = b""
    files["DUV_C.CFG"] = CAPTURE_CONFIG
    r = run_dos("Z:\\COMMAND.COM", "/C BENCH.BAT", keys=CAPTURE_KEYS, files=files, timeout=600)
    log = (r.drive_c / "SWAPRUN.TXT").read_text().splitlines()
    report = (r.drive_c / "REPORT.TXT").read_text().splitlines()
    swapped, _warm_up, *timed = swaprun_runs(log)
    modes = timed_modes(extra)

    bare_largest, shell_largest, captured_largest, swapped_largest = (
        int(x) for x in report_value(report, "LARGEST"))
    store, size = value(swapped, "store").split(" size ")
    print("Memory given to a child")
    print(f"  at the bare DOS prompt        {bare_largest:8} bytes")
    for label, largest in (("started from DUVSHELL", shell_largest),
                           ("the same, output captured", captured_largest),
                           ("through RunWithSwap (" + store + ")", swapped_largest)):
        cost = bare_largest - largest
        print(f"  {label:29} {largest:8} bytes: {cost} bytes less "
              f"({'within' if cost <= AIM_BYTES else 'over'} the aim of {AIM_BYTES})")
    print()
    x_bare, x_shell, x_swapped = child_memory(files, "dosbox-x")
    print("Memory given to a child in DOSBox-X")
    print(f"  at the bare DOS prompt        {x_bare:8} bytes ({bare_largest - x_bare} less than in DOSBox 0.74)")
    for label, largest, here in (("started from DUVSHELL", x_shell, shell_largest),
                                 ("through RunWithSwap", x_swapped, swapped_largest)):
        cost = x_bare - largest
        print(f"  {label:29} {largest:8} bytes: {cost} bytes less ({cost - (bare_largest - here):+} "
              f"against DOSBox 0.74)")
    print(f"  why: {DOSBOXX_REASON}")
    print()

    def seconds(lines):
        ticks, runs = re.fullmatch(r"(\d+) runs (\d+)", value(lines, "ticks")).groups()
        return int(ticks) / TICKS_PER_SECOND, int(runs)

    totals = []
    for i, (label, _) in enumerate(modes):
        rounds = timed[i::len(modes)]
        t, n = (sum(x) for x in zip(*(seconds(lines) for lines in rounds)))
        totals.append((label, t, n, rounds[0]))
    _, base, runs, _ = totals[0]
    region = int(value(totals[1][3], "store").split(" size ")[1])
    print(f"Swap overhead, {runs} runs of NOP.EXE with a region of {region} bytes "
          f"(DUVSHELL's: {shell_region // 1024} KB)")
    for (label, t, n, lines), aim in zip(totals, [None] + [aim for _, _, aim in STORES]):
        if aim is not None:
            kind = value(lines, "store").split(" size ")[0]
            if kind != label.split()[-1].lower():
                label += f" ({kind}!)"
        ratio = f"{t / base:6.1f} x plain" if base > 0 else "   (plain too fast to time)"
        goal = f"  (aim {aim:g})" if aim is not None else ""
        print(f"  {label:28} {t:7.2f} s  {1000 * t / n:7.3f} ms a run  {ratio}{goal}")
        if value(lines, "intact") != "yes":
            print("  warning: SWAPBIG's memory did not come back intact")
    print()

    print(f"Calls a swapped run makes beyond a plain EXEC ({COUNTED_RUNS} runs counted)")
    for name, dos, emm, errw in call_counts(files, f"/K:{extra} " if extra > 0 else ""):
        listed = ", ".join(f"{DOS_FUNCTIONS.get(f, f'{f:02X}h')} {n:g}" for f, n in sorted(dos.items()))
        print(f"  {name:10} INT 21h {sum(dos.values()):5g}: {listed}")
        if emm:
            print(f"  {'':10} INT 67h {sum(emm.values()):5g}: " +
                  ", ".join(f"{f:02X}h {n:g}" for f, n in sorted(emm.items())))
        print(f"  {'':10} writes to standard error {errw:g}")
    print()

    plain_ms = 1000 * base / runs
    piece_ms = pieces_alone(files)
    print(f"What the copies alone add to a plain EXEC ({PROBE_REGION} bytes; tools/swapprobe.asm, "
          f"in a run of its own)")
    for (label, store), ms, (_, t, n, _) in zip(PROBE_PIECES[1:4], piece_ms[1:4], totals[1:]):
        added = ms - piece_ms[0]
        over = 1000 * t / n - plain_ms
        print(f"  {label:30} {added:7.3f} ms  (the {store} runs above: {over:.3f} ms over a plain EXEC; "
              f"with the copies alone a run would take {(plain_ms + added) / plain_ms:.1f} x plain)")
    print(f"  {PROBE_PIECES[4][0]:30} {piece_ms[4]:7.3f} ms")
    print()

    print("Sizes")
    print(f"  SwapSize at a run of SWAPRUN   {int(size):6} bytes; in the timed runs {region}")
    print(f"  DUVSHELL's region at a tool    {shell_region // 1024:6} KB, rounded up")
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
