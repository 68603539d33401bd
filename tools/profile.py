#!/usr/bin/env python3
"""Where DUVSHELL spends a Compile round trip from the main menu: a sampling
profile at cycles=fixed 20000, each function's share of the samples taken
inside DUVSHELL's code and of all samples.

PROFILE.COM (tools/profile.asm) runs DUVSHELL through the benchmark's round
trips (tools/benchmark.py) and records the CS:IP of every timer interrupt,
18,643 an emulated second; the samples are then named with the symbols of
build/dos/DUVSHELL.elf. A sample outside DUVSHELL's code (DOS, the BIOS, the
child, the launcher) is counted as "elsewhere". Emulated time at fixed
cycles counts instructions, so a share of the samples is a share of the
instructions run, interrupts off charged to the instruction after them.

    tools/profile.py [--store ems|xms|file] [--trips 100] [--top 40]
"""
import argparse
import collections
import re
import struct
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tools"))
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
import benchmark  # noqa: E402
from duvbox import build_com, run_dos  # noqa: E402

SAMPLES_A_MS = 1193182 / (65536 // 1024) / 1000
PARAGRAPH = 16


def code_sections(elf):
    """[(name, vma, lma, size)] of the code sections."""
    out = []
    lines = subprocess.run(["objdump", "-h", str(elf)], capture_output=True, text=True, check=True).stdout.splitlines()
    for head, flags in zip(lines, lines[1:]):
        parts = head.split()
        if len(parts) >= 6 and parts[0].isdigit() and "CODE" in flags:
            out.append((parts[1], int(parts[3], 16), int(parts[4], 16), int(parts[2], 16)))
    return out


def section_symbols(elf):
    """{section: sorted [(address, name)]} of the symbols in each section."""
    text = subprocess.run(["objdump", "-t", "-C", str(elf)], capture_output=True, text=True, check=True).stdout
    out = collections.defaultdict(list)
    for line in text.splitlines():
        m = re.match(r"([0-9a-f]{8}) .{7} (\S+)\t[0-9a-f]{8} (.+)$", line)
        if m and m.group(3) != m.group(2):
            out[m.group(2)].append((int(m.group(1), 16), m.group(3)))
    return {section: sorted(table) for section, table in out.items()}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build-dir", type=Path, default=ROOT / "build" / "dos")
    ap.add_argument("--store", choices=["ems", "xms", "file"], default="file")
    ap.add_argument("--trips", type=int, default=100)
    ap.add_argument("--top", type=int, default=40)
    args = ap.parse_args()

    options = {"ems": dict(ems=True, xms=True), "xms": dict(ems=False, xms=True),
               "file": dict(ems=False, xms=False)}[args.store]
    files = {name: args.build_dir / name for name in benchmark.PROGRAMS}
    files.update(benchmark.TRIP_FILES)
    files["PROFILE.COM"] = build_com(ROOT / "tools" / "profile.asm")

    def profile(trips):
        r = run_dos("PROFILE.COM", "DUVSHELL.EXE", keys=benchmark.trip_keys(trips), files=files,
                    cycles=benchmark.FIXED, run_to_end=True, timeout=600, **options)
        data = (r.drive_c / "PROFILE.DAT").read_bytes()
        return [struct.unpack_from("<HH", data, i) for i in range(0, len(data), 4)]

    samples, baseline = profile(args.trips), profile(0)

    elf = args.build_dir / "DUVSHELL.elf"
    sections = code_sections(elf)
    # A section's CS is the load segment plus (LMA - VMA) / 16: the load
    # segment is the one under which most samples fall inside the sections,
    # each section getting some.
    shifts = [(lma - vma) // PARAGRAPH for _, vma, lma, _ in sections]
    by_place = collections.Counter(samples)

    def inside(load):
        counts = [sum(n for (ip, cs), n in by_place.items() if cs == load + shift and vma <= ip < vma + size)
                  for shift, (_, vma, _, size) in zip(shifts, sections)]
        return sum(counts) if all(counts) else 0

    load = max({cs - shift for _, cs in by_place for shift in shifts}, key=inside)
    symbols = section_symbols(elf)

    def named(ip, cs):
        for section, vma, lma, size in sections:
            if cs == load + (lma - vma) // PARAGRAPH and vma <= ip < vma + size:
                table = symbols.get(section, [])
                lo, hi = 0, len(table)
                while lo < hi:
                    mid = (lo + hi) // 2
                    if table[mid][0] <= ip:
                        lo = mid + 1
                    else:
                        hi = mid
                return f"{section} {table[lo - 1][1]}" if lo else f"{section} ?"
        return f"elsewhere, segment {cs:04X}"

    # The session with no trip has the same start-up and end: what a trip adds is the difference.
    counts = collections.Counter(named(ip, cs) for ip, cs in samples)
    counts.subtract(named(ip, cs) for ip, cs in baseline)
    total = sum(counts.values())
    inside = total - sum(n for name, n in counts.items() if name.startswith("elsewhere"))
    ms = lambda n: n / SAMPLES_A_MS / args.trips
    print(f"{args.trips} trips add {total} samples: {ms(total):.3f} emulated ms a trip, {ms(inside):.3f} of them "
          "in DUVSHELL's code")
    for name, n in counts.most_common(args.top):
        print(f"{n:6} {100 * n / total:5.1f}% {ms(n):7.4f} ms a trip  {name}")


if __name__ == "__main__":
    main()
