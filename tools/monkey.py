#!/usr/bin/env python3
"""A long monkey run: many seeded sessions of random keys, clicks, drags and
Ctrl+Breaks over DUVSHELL (tests/e2e/monkey.py) in both emulators, and its
figures: sessions, sequences (one a start of DUV), ends recorded, hangs,
runtime errors, bad exit codes, leftover files and ends that did not give
back the start's video state, drive or directory. The failing seeds are
listed; tests/e2e/monkey.py's run_session(seed, emulator) repeats one.

    tools/monkey.py [--sessions N] [--starts N] [--first SEED] [--jobs N] [--emulator NAME]
"""

import argparse
import os
import sys
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))
os.environ.setdefault("DUV_BUILD_DIR", str(ROOT / "build" / "dos"))

import monkey  # noqa: E402
from duvbox import EMULATORS  # noqa: E402


def one(job):
    seed, emulator, starts = job
    mouse = "none" if seed % 5 == 0 else "launcher"
    try:
        return monkey.run_session(seed, emulator, starts=starts, mouse=mouse)
    except Exception as e:  # a harness failure is a figure too
        s = monkey.Session(seed, emulator, starts, sequences=starts)
        s.detail = f"harness: {e}"
        s.harness_error = True
        return s


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sessions", type=int, default=100)
    parser.add_argument("--starts", type=int, default=8)
    parser.add_argument("--first", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--emulator", choices=EMULATORS, action="append")
    args = parser.parse_args()
    emulators = args.emulator or list(EMULATORS)
    jobs = [(seed, emulator, args.starts) for emulator in emulators
            for seed in range(args.first, args.first + args.sessions)]
    with ProcessPoolExecutor(args.jobs) as pool:
        results = list(pool.map(one, jobs))
    failed = 0
    for emulator in emulators:
        mine = [s for s in results if s.emulator == emulator]
        print(f"{emulator}: {len(mine)} sessions, {sum(s.sequences for s in mine)} sequences, "
              f"{sum(s.ends_recorded for s in mine)} starts ended, {sum(s.hung for s in mine)} hangs, "
              f"{sum(getattr(s, 'harness_error', False) for s in mine)} harness failures, "
              f"{sum(s.runtime_error for s in mine)} runtime errors, {sum(len(s.bad_exits) for s in mine)} bad exits, "
              f"{sum(len(s.leftovers) for s in mine)} leftovers, "
              f"{sum(len(s.state_changes) for s in mine)} ends that changed the video state, drive or directory")
        for s in mine:
            if not s.ok:
                failed += 1
                print(f"  seed {s.seed}: {s.detail if getattr(s, 'harness_error', False) else ''} hung={s.hung} runtime_error={s.runtime_error} bad_exits={s.bad_exits} "
                      f"leftovers={s.leftovers} changes={s.state_changes} ends={s.ends_recorded}/{s.starts}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
