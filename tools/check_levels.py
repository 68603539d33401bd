#!/usr/bin/env python3
"""Fails when units of the product use each other in a circle.

A unit is a header with its source of the same base name (NAME.h, NAME.cpp, and
NAME.asm, NAME.def, NAME.inc beside them); unit A uses unit B when a file of A
includes a file of B. The units must form levels: a unit stands on the units
it uses, and no chain of uses comes back to where it started, so each unit can
be understood and tested with only those below it.

Usage: check_levels.py [ROOT]   (ROOT defaults to the repository)
"""

import re
import sys
from pathlib import Path

from graphs import strong_components

PRODUCT = ("runtime", "toolkit", "config", "executor", "shell", "installer")
SOURCE_SUFFIXES = {".h", ".cpp", ".asm", ".def", ".inc"}
INCLUDE = re.compile(r'^\s*(?:#\s*include|%include)\s*"([^"]+)"')


def unit_of(relative):
    """The unit a file belongs to: its path without the suffix."""
    return relative.rsplit(".", 1)[0]


def uses(root):
    """{unit: {used unit: first 'file:line' that includes it}} over the product's files."""
    graph = {}
    for top in PRODUCT:
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            relative = path.relative_to(root).as_posix()
            unit = unit_of(relative)
            edges = graph.setdefault(unit, {})
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = unit_of(match.group(1))
                if target != unit:
                    edges.setdefault(target, f"{relative}:{number}")
    return graph


def circles(graph):
    """The sets of two or more units that use each other, each sorted."""
    return sorted(members for members in strong_components(graph) if len(members) > 1)


def witness(graph, members):
    """One closed chain of uses through the circle's first unit, shortest first."""
    inside = set(members)
    start = members[0]
    previous = {start: None}
    frontier = [start]
    while frontier:
        following = []
        for unit in frontier:
            for used in sorted(graph.get(unit, {})):
                if used == start:
                    chain = [unit]
                    while previous[chain[-1]] is not None:
                        chain.append(previous[chain[-1]])
                    chain.reverse()
                    return chain + [start]
                if used in inside and used not in previous:
                    previous[used] = unit
                    following.append(used)
        frontier = following
    return [start]


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[1])
    graph = uses(root)
    found = circles(graph)
    for members in found:
        print("circle of units: " + ", ".join(members))
        chain = witness(graph, members)
        for unit, used in zip(chain, chain[1:]):
            print(f"  {unit} uses {used} ({graph[unit][used]})")
    sys.stdout.flush()
    if found:
        print(f"{len(found)} circle(s) of units: move the declaration that closes each "
              "to a unit below both", file=sys.stderr)
        return 1
    print(f"the {len(graph)} units stand in levels: no circle of uses")
    return 0


if __name__ == "__main__":
    sys.exit(main())
