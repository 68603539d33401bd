#!/usr/bin/env python3
"""Checks that the executor's resident part refers to nothing that is swapped.

While a child runs, only the PSP and the .resident section stay in memory;
everything from __swap_boundary on may be overwritten. So every relocation in
a .resident section of the linked objects must resolve to a symbol that is
itself in a .resident section (of any object), or to the boundary symbols the
linker script defines around it. Prints the resident size of the linked image.

    check_resident.py IMAGE.elf OBJECT.o...
"""
import sys
from pathlib import Path

from elf32 import SHN_ABS, SHN_UNDEF, STB_LOCAL, STT_SECTION, Elf32, ElfError

RESIDENT = ".resident"
BOUNDARY_SYMBOLS = {"__resident_start", "__swap_boundary"}


def is_resident(name):
    return name is not None and (name == RESIDENT or name.startswith(RESIDENT + "."))


def check(objects):
    """The list of violations, as messages."""
    resident_globals = set()
    for obj in objects:
        for sym in obj.symbols:
            if (sym["bind"] != STB_LOCAL and sym["shndx"] not in (SHN_UNDEF, SHN_ABS)
                    and is_resident(obj.section_name(sym["shndx"]))):
                resident_globals.add(sym["name"])

    problems = []
    for obj in objects:
        for index, section in enumerate(obj.sections):
            if not is_resident(section["name"]):
                continue
            for offset, sym in obj.relocations(index):
                if sym["shndx"] == SHN_ABS:
                    continue
                if sym["shndx"] == SHN_UNDEF:
                    if sym["name"] in resident_globals or sym["name"] in BOUNDARY_SYMBOLS:
                        continue
                    target = f"{sym['name']} (defined outside {RESIDENT})"
                else:
                    where = obj.section_name(sym["shndx"])
                    if is_resident(where):
                        continue
                    target = where if sym["type"] == STT_SECTION else f"{sym['name']} in {where}"
                problems.append(f"{obj.path.name}: {section['name']}+{offset:#x} refers to {target}")
    return problems


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    image = Elf32(Path(argv[0]))
    objects = [Elf32(Path(p)) for p in argv[1:]]
    problems = check(objects)
    for p in problems:
        print(f"check_resident: error: {p}", file=sys.stderr)
    if problems:
        print("check_resident: the resident part must not refer to anything above the swap boundary",
              file=sys.stderr)
        return 1
    boundary = image.symbol("__swap_boundary")
    start = image.symbol("__resident_start")
    if boundary is None or start is None:
        print(f"check_resident: error: {image.path.name} defines no resident boundary", file=sys.stderr)
        return 1
    print(f"{image.path.stem}: resident part {boundary['value'] - start['value']} bytes, "
          f"checked against the swap boundary")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except ElfError as e:
        print(f"check_resident: error: {e}", file=sys.stderr)
        sys.exit(1)
