#!/usr/bin/env python3
"""Checks that the executor's resident part refers to nothing that is swapped.

While a child runs, only the PSP and the .resident section stay in memory;
everything from __swap_boundary on may be overwritten. So every relocation in
a .resident section of the linked objects must resolve to a symbol that is
itself in a .resident section (of any object), or to the boundary symbols the
linker script defines around it. Prints the resident size of the linked image.

    check_resident.py IMAGE.elf OBJECT.o...
"""
import struct
import sys
from pathlib import Path

RESIDENT = ".resident"
BOUNDARY_SYMBOLS = {"__resident_start", "__swap_boundary"}

SHT_SYMTAB = 2
SHT_RELA = 4
SHT_REL = 9
SHN_UNDEF = 0
SHN_ABS = 0xFFF1
STT_SECTION = 3
STB_LOCAL = 0


class ElfError(Exception):
    pass


class Elf32:
    """The sections, symbols and relocations of a 32-bit little-endian ELF file."""

    def __init__(self, path: Path):
        self.path = path
        data = path.read_bytes()
        if data[:4] != b"\x7fELF" or data[4] != 1 or data[5] != 1:
            raise ElfError(f"{path}: not a 32-bit little-endian ELF file")
        self.data = data
        (shoff,) = struct.unpack_from("<I", data, 0x20)
        shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x2E)
        self.sections = []
        for i in range(shnum):
            name, kind, _flags, _addr, offset, size, link, info, _align, entsize = struct.unpack_from(
                "<10I", data, shoff + i * shentsize)
            self.sections.append({"name_offset": name, "type": kind, "offset": offset, "size": size,
                                  "link": link, "info": info, "entsize": entsize})
        names = self.sections[shstrndx]
        for s in self.sections:
            s["name"] = self._string(names, s["name_offset"])
        self.symbols = []
        for s in self.sections:
            if s["type"] == SHT_SYMTAB:
                strings = self.sections[s["link"]]
                for j in range(s["size"] // 16):
                    name, value, size, info, _other, shndx = struct.unpack_from(
                        "<IIIBBH", data, s["offset"] + j * 16)
                    self.symbols.append({"name": self._string(strings, name), "value": value,
                                         "type": info & 0xF, "bind": info >> 4, "shndx": shndx})

    def _string(self, table, offset):
        start = table["offset"] + offset
        end = self.data.index(b"\0", start)
        return self.data[start:end].decode()

    def section_name(self, index):
        return self.sections[index]["name"] if 0 < index < len(self.sections) else None

    def relocations(self, target_index):
        """(offset, symbol) of every relocation applied to section target_index."""
        for s in self.sections:
            if s["type"] in (SHT_REL, SHT_RELA) and s["info"] == target_index:
                step = 12 if s["type"] == SHT_RELA else 8
                for j in range(s["size"] // step):
                    offset, info = struct.unpack_from("<II", self.data, s["offset"] + j * step)
                    yield offset, self.symbols[info >> 8]

    def symbol(self, name):
        for sym in self.symbols:
            if sym["name"] == name:
                return sym
        return None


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
