"""The sections, symbols and relocations of a 32-bit little-endian ELF file,
for the build's own checks of linked DOS images and their objects."""
import struct
from pathlib import Path

SHT_SYMTAB = 2
SHT_RELA = 4
SHT_REL = 9
SHT_NOBITS = 8
SHF_ALLOC = 0x2
SHF_EXECINSTR = 0x4
SHN_UNDEF = 0
SHN_ABS = 0xFFF1
STT_NOTYPE = 0
STT_FUNC = 2
STT_SECTION = 3
STB_LOCAL = 0

R_386_32 = 1
R_386_PC32 = 2
R_386_16 = 20
R_386_PC16 = 21


class ElfError(Exception):
    pass


class Elf32:
    def __init__(self, path: Path):
        self.path = path
        data = path.read_bytes()
        if data[:4] != b"\x7fELF" or data[4] != 1 or data[5] != 1:
            raise ElfError(f"{path}: not a 32-bit little-endian ELF file")
        self.data = bytearray(data)
        (shoff,) = struct.unpack_from("<I", data, 0x20)
        shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x2E)
        self.sections = []
        for i in range(shnum):
            name, kind, flags, addr, offset, size, link, info, _align, entsize = struct.unpack_from(
                "<10I", data, shoff + i * shentsize)
            self.sections.append({"index": i, "name_offset": name, "type": kind, "flags": flags,
                                  "addr": addr, "offset": offset, "size": size,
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
                    self.symbols.append({"name": self._string(strings, name), "value": value, "size": size,
                                         "type": info & 0xF, "bind": info >> 4, "shndx": shndx})

    def _string(self, table, offset):
        start = table["offset"] + offset
        end = self.data.index(b"\0", start)
        return self.data[start:end].decode()

    def section_name(self, index):
        return self.sections[index]["name"] if 0 < index < len(self.sections) else None

    def section(self, name):
        for s in self.sections:
            if s["name"] == name:
                return s
        return None

    def relocations(self, target_index):
        """(offset, symbol) of every relocation applied to section target_index."""
        for offset, _kind, sym in self.typed_relocations(target_index):
            yield offset, sym

    def typed_relocations(self, target_index):
        """(offset, type, symbol) of every relocation applied to section target_index."""
        for s in self.sections:
            if s["type"] in (SHT_REL, SHT_RELA) and s["info"] == target_index:
                step = 12 if s["type"] == SHT_RELA else 8
                for j in range(s["size"] // step):
                    offset, info = struct.unpack_from("<II", self.data, s["offset"] + j * step)
                    yield offset, info & 0xFF, self.symbols[info >> 8]

    def symbol(self, name):
        for sym in self.symbols:
            if sym["name"] == name:
                return sym
        return None

    def file_offset(self, section, address):
        return section["offset"] + address - section["addr"]

    def read(self, section, address, size):
        return int.from_bytes(self.data[self.file_offset(section, address):][:size], "little")

    def write(self, section, address, size, value):
        at = self.file_offset(section, address)
        self.data[at:at + size] = (value & ((1 << (8 * size)) - 1)).to_bytes(size, "little")

    def save(self, path: Path):
        path.write_bytes(bytes(self.data))
