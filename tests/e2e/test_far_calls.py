"""Code segments: FARCALL.EXE's calls, pointers and virtual calls between its
three segments in DOS, the size report of each segment, and tools/farcall.py
failing the link on references between segments that it cannot make safe."""

import json
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from duvbox import run_dos
from shell_session import BUILD_DIR, program, program_sizes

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
            "ECX kept across a far call 20",
            "stubs keep ECX 0",
            "stubs keep the carry flag 0",
            "far exit 1",
        ])

    def test_no_caller_relies_on_a_register_or_flag_the_far_return_overwrites(self):
        # g++'s interprocedural register allocation lets a caller keep ECX or
        # the flags across a call to a function it knows leaves them alone;
        # that function may be another segment's copy, reached through stubs
        # that do not.
        lines = self.run_farcall().stderr.decode().splitlines()
        kept = lines[-3:-1]
        flags = (BUILD_DIR / "cxx_flags.txt").read_text().split()
        if kept != ["stubs keep ECX 1", "stubs keep the carry flag 1"]:
            self.assertIn("-fno-ipa-ra", flags, f"the far return does not keep them: {kept}")

    def test_far_calls_nested_past_the_return_stack_end_with_a_runtime_error_and_the_exit_chain(self):
        run = self.run_farcall("deep")
        self.assertEqual(run.exit_code, 202, run.describe())
        self.assertEqual("\n".join(run.final.lines()).count("Runtime error 202"), 1, run.describe())
        self.assertEqual(run.stderr.decode().splitlines(), ["far exit 1"])


class SegmentSizesTest(unittest.TestCase):
    def test_each_code_segment_is_reported_and_they_make_up_the_code(self):
        for name, segments in (("FARCALL", ["near", "far1", "far2"]), ("DUVSHELL", ["near", "far1", "far2"]),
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
    KEEP(*(.farcall.table.near)) EXCLUDE_FILE(*far.o) *(.text .text.*) KEEP(*(.farcall.code.near))
  }
  .far1 __swap_boundary : AT(ALIGN(LOADADDR(.text) + SIZEOF(.text), 16)) {
    KEEP(*(.farcall.table.far1)) *far.o(.text .text.*) KEEP(*(.farcall.code.far1))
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
    def link(self, line, far_line="", near_line="", handlers=()):
        """Links the fixture in two code segments as the build does, with the
        interrupt handlers named; returns the failed step's result, or the last
        one's, and the linked image."""
        return self.link_sources(NEAR % line + "section .text\n" + near_line + "\n", FAR + far_line + "\n", handlers)

    def link_sources(self, near, far, handlers=()):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        d = Path(tmp.name)
        objects = []
        for name, source in (("near", near), ("far", far)):
            (d / f"{name}.asm").write_text(source)
            subprocess.run(["nasm", "-f", "elf32", "-o", str(d / f"{name}.o"), str(d / f"{name}.asm")], check=True)
            objects.append(str(d / f"{name}.o"))
        (d / "image.ld").write_text(IMAGE_SCRIPT)
        ld = ["ld", "-m", "elf_i386", "--no-check-sections", "-q", "-T", str(d / "image.ld")]
        image = d / "image.elf"
        steps = [
            ld + ["-o", str(d / "pass1.elf")] + objects,
            [sys.executable, str(FARCALL), "plan", str(d / "pass1.elf"), str(d / "thunks.asm"), str(d / "plan.json"),
             *handlers],
            ["nasm", "-f", "elf32", "-o", str(d / "thunks.o"), str(d / "thunks.asm")],
            ld + ["-o", str(image)] + objects + [str(d / "thunks.o")],
            [sys.executable, str(FARCALL), "patch", str(image), str(d / "plan.json")],
        ]
        for step in steps:
            r = subprocess.run(step, capture_output=True, text=True)
            if r.returncode != 0:
                break
        self.plan = d / "plan.json"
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


    def test_an_interrupt_handler_and_all_it_calls_must_lie_in_the_first_segment(self):
        handler = ("global Handler:function, Helper:function\n"
                   "Handler: call dword Helper\n        iret\n"
                   "Helper: %s\n        o32 ret")
        cases = {
            "the handler in the far segment": (
                "nop", ["FarFunction"], "FarFunction is an interrupt handler, so it and all it calls stay in "
                                        "the first segment, but FarFunction (far1) is not there"),
            "a far function it reaches": (
                "call dword FarFunction", ["Handler"],
                "Handler is an interrupt handler, so it and all it calls stay in the first segment, "
                "but Handler (near) -> Helper (near) -> FarFunction (far1) is not there"),
            "a name the image lacks": (
                "nop", ["Handler", "Vanished"], "Vanished, an interrupt handler that must stay in the first "
                                                "segment, is no function of the image"),
        }
        for case, (helper, handlers, reason) in cases.items():
            with self.subTest(case):
                r, _ = self.link("nop", near_line=handler % helper, handlers=handlers)
                self.assertEqual(r.returncode, 1, r.stdout)
                self.assertIn(f"farcall: error: {reason}", r.stderr)
        with self.subTest("handlers that reach only the first segment, beside far calls elsewhere"):
            r, _ = self.link("nop", near_line=handler % "nop", handlers=["Handler", "Helper"])
            self.assertEqual(r.returncode, 0, r.stderr)

    def chain_of_far_calls(self, depth):
        """Functions C0 .. C<depth>, each calling the next, in turn in the first
        segment and the far one: depth far calls in progress at the end."""
        sources = {0: [], 1: []}
        for i in range(depth + 1):
            call = f"call dword C{i + 1}" if i < depth else "nop"
            # A section and a size of its own, as g++ gives each function.
            sources[i % 2] += [f"section .text.C{i}", f"global C{i}:function (C{i}.end - C{i})",
                               f"C{i}: {call}", "        o32 ret", ".end:"]
            sources[1 - i % 2].append(f"extern C{i}")
        return self.link_sources(NEAR % "call dword C0" + "\n".join(sources[0]) + "\n",
                                 FAR + "\n".join(sources[1]) + "\n")

    def test_the_link_counts_the_far_calls_of_the_deepest_chain_and_fails_past_the_stack(self):
        for depth in (1, 32):
            with self.subTest(depth=depth):
                r, _ = self.chain_of_far_calls(depth)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(json.loads(self.plan.read_text())["far_call_depth"], depth)
        r, _ = self.chain_of_far_calls(33)
        self.assertEqual(r.returncode, 1, r.stdout)
        self.assertIn("farcall: error: a chain of calls needs 33 far calls in progress at once, past the 32 "
                      "of the far-return stack: _start (near) -> C0 (near) -> C1 (far1) -> C2 (near)", r.stderr)

    def test_a_recursion_between_segments_fails_the_link(self):
        r, _ = self.link("nop", far_line="extern NearBack\nglobal FarBack:function\nFarBack: call dword NearBack\n        o32 ret",
                         near_line="extern FarBack\nglobal NearBack:function\nNearBack: call dword FarBack\n"
                                   "        o32 ret")
        self.assertEqual(r.returncode, 1, r.stdout)
        self.assertIn("farcall: error: NearBack and FarBack call each other from different segments", r.stderr)


class FarCallDepthReportTest(unittest.TestCase):
    def test_the_size_report_gives_the_deepest_chain_of_far_calls(self):
        # FARCALL's: ProgramMain, then Far2Mix in far2, then FarSum5 in far1.
        self.assertEqual(program_sizes("FARCALL")["far_call_depth"], 2)
        self.assertEqual(program_sizes("DUVINST")["far_call_depth"], 0)
        self.assertLessEqual(program_sizes("DUVSHELL")["far_call_depth"], 32)


if __name__ == "__main__":
    unittest.main()
