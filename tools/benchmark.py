#!/usr/bin/env python3
"""What the swapping executor costs, measured in one DOSBox run.

- Memory given to a child: the largest block REPORT.EXE can allocate when
  started through RunWithSwap (by SWAPRUN.EXE), against the same child started
  at the bare DOS prompt. The difference is what stays resident while a child
  runs: the PSP, the resident core and the environment. The aim is 2 KB or less.
- Swap overhead: N runs of a trivial child (NOP.EXE) through RunWithSwap with
  the EMS store, with the swap file (every EMS page held) and as a plain EXEC
  without swapping, as times and as ratios to the plain EXEC.
- The swapped region's size (SwapSize) at a run, and the code and data sizes of
  the executables.

    tools/benchmark.py [--build-dir build/dos] [--runs 2000]

DOSBox runs with cycles=max, so times are emulated time at whatever speed the
host gives it; a warm-up comes first, and the ratios are the figures to read.
"""
import argparse
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
from duvbox import run_dos  # noqa: E402

TICKS_PER_SECOND = 1193182 / 65536
AIM_BYTES = 2048
PROGRAMS = ["SWAPRUN.EXE", "REPORT.EXE", "NOP.EXE", "DUVSHELL.EXE"]

# DUVSHELL runs REPORT.EXE as its editor on HELLO.PAS, then quits.
SHELL_CONFIG = "".join(line + "\r\n" for line in ["", "", "C:\\REPORT.EXE"] + [""] * 10).encode()
SHELL_KEYS = ["Ctrl+Y"] + list("HELLO.PAS") + ["Enter", "e", "x", "q"]


def batch(runs):
    lines = [
        "@echo off",
        "REPORT.EXE",
        "DUVSHELL.EXE",
        "SWAPRUN.EXE REPORT.EXE",
        f"SWAPRUN.EXE /P /N /R:{max(runs // 3, 1)} NOP.EXE",
        f"SWAPRUN.EXE /N /R:{runs} NOP.EXE",
        f"SWAPRUN.EXE /X /N /R:{runs} NOP.EXE",
        f"SWAPRUN.EXE /P /N /R:{runs} NOP.EXE",
    ]
    return ("\r\n".join(lines) + "\r\n").encode()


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
    files["BENCH.BAT"] = batch(args.runs)
    files["HELLO.PAS"] = b""
    files["DUV_PAS.CFG"] = SHELL_CONFIG
    r = run_dos("Z:\\COMMAND.COM", "/C BENCH.BAT", keys=SHELL_KEYS, files=files, timeout=600)
    log = (r.drive_c / "SWAPRUN.TXT").read_text().splitlines()
    report = (r.drive_c / "REPORT.TXT").read_text().splitlines()
    swapped, _warm_up, ems, file, plain = swaprun_runs(log)

    bare_largest, shell_largest, swapped_largest = (int(x) for x in report_value(report, "LARGEST"))
    store, size = value(swapped, "store").split(" size ")
    print("Memory given to a child")
    print(f"  at the bare DOS prompt        {bare_largest:8} bytes")
    for label, largest in (("started from DUVSHELL", shell_largest),
                           ("through RunWithSwap (" + store + ")", swapped_largest)):
        cost = bare_largest - largest
        print(f"  {label:29} {largest:8} bytes: {cost} bytes less "
              f"({'within' if cost <= AIM_BYTES else 'over'} the aim of {AIM_BYTES})")
    print()

    def seconds(lines):
        ticks, runs = re.fullmatch(r"(\d+) runs (\d+)", value(lines, "ticks")).groups()
        return int(ticks) / TICKS_PER_SECOND, int(runs)

    base, runs = seconds(plain)
    print(f"Swap overhead, {runs} runs of NOP.EXE")
    for label, lines in (("plain EXEC, no swapping", plain), ("RunWithSwap, EMS store", ems),
                         ("RunWithSwap, swap file", file)):
        t, n = seconds(lines)
        ratio = f"{t / base:6.1f} x plain" if base > 0 else "   (plain too fast to time)"
        print(f"  {label:26} {t:7.2f} s  {1000 * t / n:7.3f} ms a run  {ratio}")
        if value(lines, "intact") != "yes":
            print("  warning: SWAPRUN's memory did not come back intact")
    print()

    print("Sizes")
    print(f"  SwapSize at a run of SWAPRUN   {int(size):6} bytes")
    for name in ("DUVSHELL", "SWAPRUN"):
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
