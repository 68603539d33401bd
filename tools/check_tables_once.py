#!/usr/bin/env python3
"""Fails when a linked image holds a named data object more than once.

A namespace-scope `constexpr` table in a header has internal linkage, so every
unit that takes its address gets a copy of its own; `inline constexpr` (or one
definition in a .cpp) keeps one. Two objects of one name in an image are such
copies, or two tables whose shared name misleads a reader of the symbol list.

    check_tables_once.py NM IMAGE...
"""
import collections
import subprocess
import sys

# nm's letters for objects in the data, read-only data and bss sections.
DATA_TYPES = set("bBdDrRgGsSuvV")


def data_objects(nm: str, image: str) -> list:
    out = subprocess.run([nm, "-P", image], check=True, capture_output=True, text=True).stdout
    names = []
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 2 and parts[1] in DATA_TYPES:
            names.append(parts[0])
    return names


def main() -> int:
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    nm = sys.argv[1]
    failed = False
    for image in sys.argv[2:]:
        counts = collections.Counter(data_objects(nm, image))
        for name, count in sorted(counts.items()):
            if count > 1:
                print(f"{image}: {name} is stored {count} times; "
                      "make it inline constexpr or define it once", file=sys.stderr)
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
