#!/usr/bin/env python3
"""Turns a linked real-mode ELF image into an MZ executable and reports its sizes,
as text in NAME.sizes and for programs in NAME.sizes.json.

The first code segment starts at load-module offset 0, any far code segments
follow it and the data segment starts on the paragraph after the code, so the
header's CS and SS are relative to the load segment and DOS needs no
relocation entries (the far segments are found from CS at run time)."""
import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

from elf32 import Elf32, ElfError
from farcall import code_segments, segment_label

SEGMENT_LIMIT = 0x10000
PARAGRAPH = 16


def symbols(nm: str, elf: Path) -> dict:
    out = subprocess.run([nm, "-P", str(elf)], check=True, capture_output=True, text=True).stdout
    table = {}
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 3:
            table[parts[0]] = int(parts[2], 16)
    return table


def fail(message: str) -> None:
    print(f"mzlink: error: {message}", file=sys.stderr)
    sys.exit(1)


def main() -> None:
    ap = argparse.ArgumentParser()
    ap.add_argument("elf", type=Path)
    ap.add_argument("exe", type=Path)
    ap.add_argument("--nm", default="nm", help="GNU nm (default: nm on the PATH)")
    ap.add_argument("--objcopy", default="objcopy", help="GNU objcopy (default: objcopy on the PATH)")
    ap.add_argument("--no-heap", action="store_true",
                    help="ask DOS for exactly the image, .bss and stack (maxalloc = minalloc)")
    ap.add_argument("--far-calls", type=Path,
                    help="tools/farcall.py's plan of the link: its deepest chain of far calls goes into the report")
    args = ap.parse_args()

    sym = symbols(args.nm, args.elf)
    for name in ("_start", "__code_end", "__data_lma", "__data_end", "__bss_end", "__stack_top", "__swap_boundary"):
        if name not in sym:
            fail(f"symbol {name} missing from {args.elf}")

    code = sym["__code_end"]
    try:
        segments = code_segments(Elf32(args.elf))
    except ElfError as e:
        fail(str(e))
    code_report = []
    for s in segments:
        end = s["addr"] + s["size"]
        name = segment_label(s["name"])
        if end > SEGMENT_LIMIT:
            fail(f"code segment {name} ends at offset {end}, over the 64 KB limit by {end - SEGMENT_LIMIT}: "
                 f"move objects to another segment (dos_program's NEAR list)")
        code_report.append({"name": name, "bytes": s["size"], "free": SEGMENT_LIMIT - end})
    stack_top = sym["__stack_top"]
    if stack_top > SEGMENT_LIMIT - PARAGRAPH:
        fail(f"data segment (data, .bss, stack) needs {stack_top} bytes, over the 64 KB limit")

    with tempfile.TemporaryDirectory() as tmp:
        flat = Path(tmp) / "image.bin"
        subprocess.run([args.objcopy, "-O", "binary", str(args.elf), str(flat)], check=True)
        image = flat.read_bytes()

    data_lma = sym["__data_lma"]
    expected = data_lma + sym["__data_end"]
    if len(image) < expected:
        image += bytes(expected - len(image))
    image = image[:expected]

    data_paragraph = data_lma // PARAGRAPH
    memory_end = data_lma + stack_top
    min_alloc = (memory_end - len(image) + PARAGRAPH - 1) // PARAGRAPH
    max_alloc = min_alloc if args.no_heap else 0xFFFF

    header_paragraphs = 2
    total = header_paragraphs * PARAGRAPH + len(image)
    header = bytearray(header_paragraphs * PARAGRAPH)
    fields = [
        0x5A4D,                       # 'MZ'
        total % 512,                  # bytes in the last page
        (total + 511) // 512,         # pages in the file
        0,                            # relocation entries
        header_paragraphs,
        min_alloc,
        max_alloc,
        data_paragraph,               # SS, relative to the load segment
        stack_top,                    # SP
        0,                            # checksum
        sym["_start"],                # IP
        0,                            # CS, relative to the load segment
        0x1C,                         # relocation table offset
        0,                            # overlay number
    ]
    for i, value in enumerate(fields):
        header[2 * i:2 * i + 2] = value.to_bytes(2, "little")
    args.exe.write_bytes(bytes(header) + image)

    resident = sym["__swap_boundary"]
    data = sym["__data_end"] - PARAGRAPH
    bss = sym["__bss_end"] - sym["__data_end"]
    stack = stack_top - sym["__bss_end"]
    segment_text = ", ".join(f"{s['name']} {s['bytes']} ({s['free']} free)" for s in code_report)
    # A program of one segment makes no far call.
    far_call_depth = json.loads(args.far_calls.read_text())["far_call_depth"] if args.far_calls else 0
    far_call_text = f", {far_call_depth} far calls in progress at most along direct calls" if args.far_calls else ""
    report = (f"{args.exe.name}: code {code} bytes (resident part {resident}) in segments {segment_text}"
              f"{far_call_text}, data {data} bytes, bss {bss} bytes, stack {stack} bytes, file {total} bytes")
    args.exe.with_suffix(".sizes").write_text(report + "\n")
    sizes = {"code": code, "resident": resident, "code_segments": code_report, "far_call_depth": far_call_depth,
             "data": data, "bss": bss, "stack": stack, "file": total}
    args.exe.with_suffix(".sizes.json").write_text(json.dumps(sizes, indent=2) + "\n")
    print(report)


if __name__ == "__main__":
    main()
