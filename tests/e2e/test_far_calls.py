"""Code segments: FARCALL.EXE's calls, pointers and virtual calls between its
three segments in DOS, the size report of each segment, and tools/farcall.py
failing the link on references between segments that it cannot make safe."""

import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from duvbox import run_dos
from shell_session import program, program_sizes

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
from elf32 import Elf32  # noqa: E402
from farcall import code_segments  # noqa: E402

FARCALL = ROOT / "tools" / "farcall.py"
SEGMENT_BYTES = 0x10000
# What the features still to come need in every segment of DUVSHELL.
DUVSHELL_ROOM = 8 * 1024


class FarCallsInDosTest(unittest.TestCase):
    def run_farcall(self, args=""):
        return run_dos("FARCALL.EXE", args=args, files={"FARCALL.EXE": program("FARCALL.EXE")})

    def test_calls_pointers_and_virtual_calls_work_between_segments(self):
        run = self.run_farcall()
        self.assertEqual(run.exit_code, 0, run.describe())
        self.assertEqual(run.stderr.decode().splitlines(), [
            "stack arguments 15",
            "far calls near 41",
            "tail call 14",
            "structure 6543",
            "64-bit result 5",
            "far pointer 27",
            "near pointer 16",
            "one pointer 1",
            "near virtual 16",
            "far virtual 9",
            "constructed 7",
            "nested 20",
            "second far segment 35",
            "kept registers 225",
            "far exit 1",
        ])

    def test_far_calls_nested_past_the_return_stack_end_with_a_runtime_error_and_the_exit_chain(self):
        run = self.run_farcall("deep")
        self.assertEqual(run.exit_code, 202, run.describe())
        self.assertEqual("\n".join(run.final.lines()).count("Runtime error 202"), 1, run.describe())
        self.assertEqual(run.stderr.decode().splitlines(), ["far exit 1"])


class SegmentSizesTest(unittest.TestCase):
    def test_each_code_segment_is_reported_and_they_make_up_the_code(self):
        for name, segments in (("FARCALL", ["near", "far1", "far2"]), ("DUVSHELL", ["near", "far1"]),
                               ("DUVINST", ["near"])):
            with self.subTest(name):
                reported = program_sizes(name)["code_segments"]
                self.assertEqual([s["name"] for s in reported], segments)
                sections = code_segments(Elf32(program(f"{name}.elf")))
                self.assertEqual([s["bytes"] for s in reported], [s["size"] for s in sections])
                for s, section in zip(reported, sections):
                    self.assertEqual(s["free"], SEGMENT_BYTES - section["addr"] - section["size"])

    def test_every_code_segment_of_duvshell_keeps_room_for_what_comes(self):
        for s in program_sizes("DUVSHELL")["code_segments"]:
            self.assertGreaterEqual(
                s["free"], DUVSHELL_ROOM,
                f"code segment {s['name']} of DUVSHELL has {s['free']} bytes free; move cold sources out "
                f"of the NEAR list in shell/sources.cmake, or some to a FAR2 segment")


IMAGE_SCRIPT = """
SECTIONS {
  .text 0 : AT(0) {
    KEEP(*(.resident)) __swap_boundary = .;
    KEEP(*(.farcall.table.near)) EXCLUDE_FILE(*far.o) *(.text) KEEP(*(.farcall.code.near))
  }
  .far1 __swap_boundary : AT(ALIGN(LOADADDR(.text) + SIZEOF(.text), 16)) {
    KEEP(*(.farcall.table.far1)) *far.o(.text) KEEP(*(.farcall.code.far1))
  }
  __farcall_delta_far1 = (LOADADDR(.far1) - __swap_boundary) / 16;
  .data 0x10 : AT(ALIGN(LOADADDR(.far1) + SIZEOF(.far1), 16) + 0x10) { *(.data) }
  .bss : { *(.bss) }
}
"""

NEAR = """
bits 16
global _start, _ZN7Runtime8RunErrorEh
extern FarFunction, FarLabel
section .resident progbits alloc exec write
        times 16 db 0
section .text
_start: call dword FarFunction
        %s
_ZN7Runtime8RunErrorEh:
        o32 ret
section .data
        dw 0
"""

FAR = """
bits 16
global FarFunction:function, FarLabel
section .text
FarFunction:
        nop
FarLabel:
        o32 ret
"""


class FarCallLinkTest(unittest.TestCase):
    def link(self, line, far_line=""):
        """Links the fixture in two code segments as the build does; returns the
        failed step's result, or the last one's, and the linked image."""
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        d = Path(tmp.name)
        objects = []
        for name, source in (("near", NEAR % line), ("far", FAR + far_line + "\n")):
            (d / f"{name}.asm").write_text(source)
            subprocess.run(["nasm", "-f", "elf32", "-o", str(d / f"{name}.o"), str(d / f"{name}.asm")], check=True)
            objects.append(str(d / f"{name}.o"))
        (d / "image.ld").write_text(IMAGE_SCRIPT)
        ld = ["ld", "-m", "elf_i386", "--no-check-sections", "-q", "-T", str(d / "image.ld")]
        image = d / "image.elf"
        steps = [
            ld + ["-o", str(d / "pass1.elf")] + objects,
            [sys.executable, str(FARCALL), "plan", str(d / "pass1.elf"), str(d / "thunks.asm"), str(d / "plan.json")],
            ["nasm", "-f", "elf32", "-o", str(d / "thunks.o"), str(d / "thunks.asm")],
            ld + ["-o", str(image)] + objects + [str(d / "thunks.o")],
            [sys.executable, str(FARCALL), "patch", str(image), str(d / "plan.json")],
        ]
        for step in steps:
            r = subprocess.run(step, capture_output=True, text=True)
            if r.returncode != 0:
                break
        return r, image

    def near_bytes(self, image, label, count):
        elf = Elf32(image)
        text = elf.section(".text")
        at = elf.symbol(label)["value"]
        return elf.data[elf.file_offset(text, at):][:count]

    def test_calls_jumps_and_function_addresses_go_through_the_thunks(self):
        for line in ("nop", "jmp FarFunction", "mov ax, FarFunction", "mov eax, FarFunction"):
            with self.subTest(line=line):
                r, image = self.link(line)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertIn("far-call thunks", r.stdout)
        # The call lands on the function's entry: at the boundary, in the table.
        r, image = self.link("mov ax, FarFunction")
        call, mov = struct.unpack_from("<2x i 1x H", self.near_bytes(image, "_start", 9))
        entry = Elf32(image).symbol("__swap_boundary")["value"]
        self.assertEqual(mov, entry)
        self.assertEqual(Elf32(image).symbol("_start")["value"] + 6 + call, entry)

    def test_references_between_segments_that_cannot_be_made_safe_fail_the_link(self):
        cases = {
            "call FarFunction": "not a 32-bit CALL",
            "mov ax, FarLabel": "not a function's start",
            "mov ax, FarFunction + 1": "not a function's start",
        }
        for line, reason in cases.items():
            with self.subTest(line=line):
                r, _ = self.link(line)
                self.assertEqual(r.returncode, 1, r.stdout)
                self.assertIn("farcall: error: _start", r.stderr)
                self.assertIn(reason, r.stderr)
        with self.subTest("a code label held in data"):
            r, _ = self.link("nop", "section .data\n        dw FarLabel")
            self.assertEqual(r.returncode, 1, r.stdout)
            self.assertIn("not a function's start", r.stderr)


if __name__ == "__main__":
    unittest.main()
