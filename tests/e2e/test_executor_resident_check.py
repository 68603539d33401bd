"""tools/check_resident.py against small objects that do and do not keep the
resident part to itself."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECK = ROOT / "tools" / "check_resident.py"

IMAGE_SCRIPT = """
SECTIONS {
  .text 0 : { __resident_start = .; KEEP(*(.resident)) __swap_boundary = .; *(.text) }
  .data 0x10 : AT(0x100) { *(.data) }
}
"""

CORE = """
bits 16
global Core
extern __swap_boundary, Shared, Swapped
section .resident progbits alloc exec write
Field:  dw 0
Core:   mov ax, [cs:Field]
        mov bx, __swap_boundary
        call Helper
        %s
        ret
Helper: ret
section .text
Outside: mov ax, [cs:Field]
        call Core
        ret
section .data
Data:   dw 0
"""

OTHER = """
bits 16
global Shared, Swapped
section .resident progbits alloc exec write
Shared: ret
section .text
Swapped: ret
"""


class ResidentCheck(unittest.TestCase):
    def check(self, extra_line):
        with tempfile.TemporaryDirectory() as tmp:
            d = Path(tmp)
            objects = []
            for name, source in (("core", CORE % extra_line), ("other", OTHER)):
                (d / f"{name}.asm").write_text(source)
                subprocess.run(["nasm", "-f", "elf32", "-o", str(d / f"{name}.o"), str(d / f"{name}.asm")],
                               check=True)
                objects.append(str(d / f"{name}.o"))
            (d / "image.ld").write_text(IMAGE_SCRIPT)
            subprocess.run(["ld", "-m", "elf_i386", "--no-check-sections", "-T", str(d / "image.ld"), "-o", str(d / "image.elf")]
                           + objects, check=True, capture_output=True)
            return subprocess.run([sys.executable, str(CHECK), str(d / "image.elf")] + objects,
                                  capture_output=True, text=True)

    def test_references_inside_the_resident_part_pass(self):
        for line in ("nop", "call Shared"):
            with self.subTest(line=line):
                r = self.check(line)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertRegex(r.stdout, r"resident part \d+ bytes")

    def test_references_to_swapped_code_or_data_fail(self):
        cases = {
            "mov ax, [Data]": ".data",
            "call Swapped": "Swapped (defined outside .resident)",
            "call Outside": ".text",
        }
        for line, named in cases.items():
            with self.subTest(line=line):
                r = self.check(line)
                self.assertEqual(r.returncode, 1, r.stdout)
                self.assertIn(f"refers to {named}", r.stderr)


if __name__ == "__main__":
    unittest.main()
