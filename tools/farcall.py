#!/usr/bin/env python3
"""Links the calls and the function pointers between the code segments of a
DOS image (the first segment, .text, and the far segments .far1, ...).

g++ -m16 calls near: a call pushes a 32-bit return offset and the callee ends
with a near return, both within one CS. So a call into another segment goes to
a thunk in the caller's segment, which keeps the caller's far return address
on a small stack of its own, puts the offset of the callee segment's return
stub in the return slot and jumps far to the callee. The arguments, in
registers or on the stack, and the results are untouched, whatever the
callee's convention. The stub jumps far back. The entry routine changes the
flags and the stub ECX and the flags, as any call may: the build compiles
with -fno-ipa-ra, so that no caller counts on a callee leaving them alone.

A function pointer holds only an offset, which means something only in the CS
of the code that calls through it. So every function whose address is taken
(a vtable, a table of commands, .init_array, a hook) gets an entry in a table
that lies at the same offset in every segment: in the function's own segment
the entry jumps to it, in every other one it is a thunk. Every address of a
function is replaced by the offset of its entry, so a pointer works in every
segment.

The two links of a program (cmake/DosProgram.cmake):

    farcall.py plan PASS1.elf THUNKS.asm PLAN.json [INTERRUPT_HANDLER...]
        reads the first link, made without thunks, and writes the table and
        thunks of each segment for the second link; code moves by the
        table's size in the second link and the thunks name their targets'
        offsets there. On the first link's call graph it also refuses an
        interrupt handler named that is not in the first segment or reaches
        by direct calls a function that is not, and counts the far calls in
        progress along the deepest chain of direct calls (far_call_depth in
        PLAN.json), failing past the far-return stack's slots or on a
        recursion through two segments.
    farcall.py patch IMAGE.elf PLAN.json
        points every call between segments and every function address of the
        second link at its thunk or entry, in place.

Both fail the link on a reference between segments that cannot be shown safe:
a call that is not a 32-bit CALL (one that leaves the 32-bit return offset a
callee expects) nor a JMP or Jcc, or the address of code that is
not a function's start (a label, a jump table entry) used outside its own
segment. The resident part below __swap_boundary is check_resident.py's."""
import bisect
import json
import re
import sys
from pathlib import Path

from elf32 import (R_386_16, R_386_32, R_386_PC16, R_386_PC32, SHF_ALLOC, SHF_EXECINSTR, SHT_NOBITS,
                   STB_LOCAL, STT_FUNC, STT_NOTYPE, Elf32, ElfError)
from graphs import strong_components

NEAR = ".text"
FAR_SECTION = r"\.far[0-9]+"
ENTRY_BYTES = 6                 # push imm16 (3 bytes), jmp rel16 (3 bytes)
TABLE_ALIGN = 16                # code after the table keeps its paragraph alignment
RETURN_DEPTH = 32               # far calls in progress at once
STACK_OVERFLOW_ERROR = 202      # the runtime error of a return stack that is full
RUN_ERROR = "_ZN7Runtime8RunErrorEh"
CALL_REL = 0xE8                 # with the 66h prefix: a CALL that pushes a 32-bit return offset
JMP_REL = 0xE9
JCC_PREFIX = 0x0F               # 0F 80..8F: Jcc rel32
JCC_FIRST, JCC_LAST = 0x80, 0x8F
PUSH_IMM16 = 0x68
NOP = 0x90
FILL = 0xCC


USAGE = ("farcall.py plan PASS1.elf THUNKS.asm PLAN.json [INTERRUPT_HANDLER...] | "
         "farcall.py patch IMAGE.elf PLAN.json")


class LinkError(Exception):
    pass


def segment_label(section_name):
    return "near" if section_name == NEAR else section_name.lstrip(".")


def code_segments(elf):
    """The code segments' sections, the first segment first."""
    code = [s for s in elf.sections
            if s["flags"] & SHF_ALLOC and s["flags"] & SHF_EXECINSTR and s["type"] != SHT_NOBITS
            and (s["name"] == NEAR or re.fullmatch(FAR_SECTION, s["name"]))]
    return sorted(code, key=lambda s: (s["name"] != NEAR, s["name"]))


class Image:
    def __init__(self, elf):
        self.elf = elf
        self.segments = code_segments(elf)
        self.names = [segment_label(s["name"]) for s in self.segments]
        self.segment_of = {s["index"]: k for k, s in enumerate(self.segments)}
        boundary = elf.symbol("__swap_boundary")
        if boundary is None:
            raise LinkError(f"{elf.path.name} defines no __swap_boundary")
        self.boundary = boundary["value"]
        self.functions = [dict() for _ in self.segments]
        self.labels = [[] for _ in self.segments]
        for sym in elf.symbols:
            k = self.segment_of.get(sym["shndx"])
            if k is None or sym["type"] not in (STT_FUNC, STT_NOTYPE) or not sym["name"]:
                continue
            self.labels[k].append((sym["value"], sym["name"]))
            if sym["type"] != STT_FUNC:
                continue
            known = self.functions[k].get(sym["value"])
            if known is None or (known["bind"] == STB_LOCAL and sym["bind"] != STB_LOCAL):
                self.functions[k][sym["value"]] = sym
        self.spans = [self.function_spans(k) for k in range(len(self.segments))]
        self.assembly_runs = self.runs_of_assembly_functions()
        self.generated = []
        for k, name in enumerate(self.names):
            for part in ("table", "code"):
                start = elf.symbol(f"__farcall_{part}_{name}")
                end = elf.symbol(f"__farcall_{part}_end_{name}")
                if start and end:
                    self.generated.append((k, start["value"], end["value"]))

    def function_spans(self, k):
        """The functions of segment k as sorted (start, end) pairs. An assembly
        function declared without a size ends at the next label that is not
        one of its own local labels."""
        labels = sorted(self.labels[k])
        section = self.segments[k]
        spans = []
        for start, sym in sorted(self.functions[k].items()):
            end = start + sym["size"]
            if sym["size"] == 0:
                later = [value for value, name in labels
                         if value > start and not name.startswith(sym["name"] + ".")]
                end = min(later, default=section["addr"] + section["size"])
            spans.append((start, end))
        return spans

    def runs_of_assembly_functions(self):
        """The assembly functions (those without a size) that follow each other
        in a segment, as lists of keys: a call between two routines of one
        section leaves no relocation, so each may call any other of its run."""
        runs = []
        for k, functions in enumerate(self.functions):
            run = []
            for start in sorted(functions):
                if functions[start]["size"] == 0:
                    run.append((k, start))
                    continue
                if len(run) > 1:
                    runs.append(run)
                run = []
            if len(run) > 1:
                runs.append(run)
        return runs

    def function_containing(self, segment, address):
        """The (segment, start) of the function whose code holds address, or None."""
        if segment is None:
            return None
        spans = self.spans[segment]
        i = bisect.bisect_right(spans, (address, float("inf"))) - 1
        if i >= 0 and spans[i][0] <= address < spans[i][1]:
            return (segment, spans[i][0])
        return None

    def label_before(self, segment, address):
        """The (segment, address) of the nearest label at or below address, or None."""
        below = [value for value, _ in self.labels[segment] if value <= address] if segment is not None else []
        return (segment, max(below)) if below else None

    def name_of(self, key):
        function = self.functions[key[0]].get(key[1])
        if function is not None:
            return function["name"]
        # A label of the code before one the linker script defines there.
        return min((name for value, name in self.labels[key[0]] if value == key[1]),
                   key=lambda name: (name.startswith("__"), name))

    def where(self, segment, address):
        """The address as the nearest name below it and the distance."""
        if segment is None:
            return f"data+{address:#x}"
        below = [(value, name) for value, name in self.labels[segment] if value <= address]
        if not below:
            return f"{self.names[segment]}+{address:#x}"
        value, name = max(below)
        return f"{name}+{address - value:#x} ({self.names[segment]})"

    def function_at(self, segment, address):
        if segment == 0 and address < self.boundary:
            return None
        return self.functions[segment].get(address)

    def references(self):
        """Every relocation of the image that refers to code, outside the resident
        part and the generated thunks, as a dict."""
        elf = self.elf
        for section in elf.sections:
            if not section["flags"] & SHF_ALLOC or section["type"] == SHT_NOBITS:
                continue
            place_segment = self.segment_of.get(section["index"])
            for place, kind, sym in elf.typed_relocations(section["index"]):
                target_segment = self.segment_of.get(sym["shndx"])
                if target_segment is None:
                    continue
                if place_segment == 0 and place < self.boundary:
                    continue
                if any(k == place_segment and start <= place < end for k, start, end in self.generated):
                    continue
                if kind not in (R_386_32, R_386_16, R_386_PC32, R_386_PC16):
                    raise LinkError(f"{self.where(place_segment, place)}: relocation type {kind} "
                                    f"to {sym['name'] or 'code'} is not one the segments know")
                size = 4 if kind in (R_386_32, R_386_PC32) else 2
                stored = elf.read(section, place, size)
                if kind == R_386_PC32:
                    target = (stored + place + 4) & 0xFFFFFFFF
                elif kind == R_386_PC16:
                    target = (stored + place + 2) & 0xFFFF
                else:
                    target = stored
                yield {"section": section, "segment": place_segment, "place": place, "kind": kind,
                       "size": size, "target_segment": target_segment, "target": target}

    def classify(self, ref):
        """"call" for a call into another segment, "pointer" for a function's
        address, None for what stays as it is; raises on what cannot be shown safe."""
        pseg, tseg, target = ref["segment"], ref["target_segment"], ref["target"]
        here = self.where(pseg, ref["place"])
        there = self.where(tseg, target)
        if ref["kind"] in (R_386_PC32, R_386_PC16):
            if pseg == tseg:
                return None
            if not self.is_branch(ref):
                raise LinkError(f"{here}: a relative reference to {there} in another code segment "
                                f"that is not a 32-bit CALL or a JMP or Jcc")
            return "call"
        if self.function_at(tseg, target) is not None:
            return "pointer"
        if pseg == tseg:
            return None
        raise LinkError(f"{here} holds the code address {there}, which is not a function's start, "
                        f"outside its code segment: only whole functions may be reached from elsewhere")

    def is_branch(self, ref):
        """A jump, or a call that leaves a 32-bit return offset as the callee expects:
        then the thunk may stand in for the callee."""
        section, place = ref["section"], ref["place"]
        before = self.elf.read(section, place - 1, 1)
        if before == JMP_REL or (before == CALL_REL and ref["kind"] == R_386_PC32):
            return True
        return self.elf.read(section, place - 2, 1) == JCC_PREFIX and JCC_FIRST <= before <= JCC_LAST


def first_entry(boundary):
    """The table starts at the boundary, but no function's address may be 0 (null)."""
    return 1 if boundary == 0 else 0


def entry_offset(boundary, index):
    return boundary + (first_entry(boundary) + index) * ENTRY_BYTES


def table_bytes(boundary, entries):
    return -(-(first_entry(boundary) + entries) * ENTRY_BYTES // TABLE_ALIGN) * TABLE_ALIGN


def moved(image, segment, address, shift):
    """Where the second link puts code of the first at address."""
    return address if segment == 0 and address < image.boundary else address + shift


def direct_calls(image, ref, calls):
    """Adds a call or jump of one function to another to calls {caller: {callee}}."""
    if ref["kind"] not in (R_386_PC32, R_386_PC16):
        return
    # Assembly code outside every function stands for itself, under its label.
    caller = (image.function_containing(ref["segment"], ref["place"])
              or image.label_before(ref["segment"], ref["place"]))
    callee = image.function_containing(ref["target_segment"], ref["target"])
    if caller is not None and callee is not None and caller != callee:
        calls.setdefault(caller, set()).add(callee)


def chain_text(image, chain):
    return " -> ".join(f"{image.name_of(key)} ({image.names[key[0]]})" for key in chain)


def check_near_only(image, calls, names):
    """Each function of names is an interrupt handler: the vector holds the
    first segment's CS, and a handler must not need the far-return stack,
    which may be full when the interrupt comes. So it, and every function it
    reaches by direct calls and jumps, lies in the first segment."""
    by_name = {sym["name"]: (k, start) for k, functions in enumerate(image.functions)
               for start, sym in functions.items()}
    for name in names:
        root = by_name.get(name)
        if root is None:
            raise LinkError(f"{name}, an interrupt handler that must stay in the first segment, "
                            f"is no function of the image")
        came_from = {root: None}
        frontier = [root]
        while frontier:
            key = frontier.pop(0)
            if key[0] != 0:
                chain = [key]
                while came_from[chain[-1]] is not None:
                    chain.append(came_from[chain[-1]])
                raise LinkError(f"{name} is an interrupt handler, so it and all it calls stay in the "
                                f"first segment, but {chain_text(image, chain[::-1])} is not there")
            for callee in sorted(calls.get(key, ())):
                if callee not in came_from:
                    came_from[callee] = key
                    frontier.append(callee)


def deepest_far_calls(image, calls):
    """The most far calls in progress at once along chains of direct calls and
    jumps, and one chain that needs them: each call or jump into another
    segment holds a slot of the far-return stack until it returns. Calls
    through pointers (function pointers, virtual calls) are not followed."""
    components = strong_components(calls)
    for members in components:
        inside = set(members)
        for caller in members:
            for callee in sorted(calls.get(caller, ())):
                if callee in inside and callee[0] != caller[0]:
                    raise LinkError(f"{image.name_of(caller)} and {image.name_of(callee)} call each other "
                                    f"from different segments: the far calls of that recursion have no "
                                    f"bound; keep its functions in one segment")
    depth, step = {}, {}
    for members in components:  # the callees' sets first
        inside = set(members)
        best = (0, None)
        for caller in members:
            for callee in sorted(calls.get(caller, ())):
                if callee in inside:
                    continue
                found = depth[callee] + (callee[0] != caller[0])
                if found > best[0]:
                    best = (found, (caller, callee))
        for member in members:
            depth[member], step[member] = best
    if not depth:
        return 0, []
    top = max(sorted(depth), key=lambda key: depth[key])
    chain = []
    key = top
    while step[key] is not None:
        caller, callee = step[key]
        if not chain or chain[-1] != caller:
            chain.append(caller)
        chain.append(callee)
        key = callee
    return depth[top], chain


def plan(pass1, asm_path, plan_path, near_only):
    image = Image(Elf32(pass1))
    pointers = {}
    calls = [set() for _ in image.segments]
    graph = {}
    for ref in image.references():
        kind = image.classify(ref)
        key = (ref["target_segment"], ref["target"])
        if kind == "pointer":
            pointers[key] = image.function_at(*key)["name"]
        elif kind == "call":
            calls[ref["segment"]].add(key)
        direct_calls(image, ref, graph)
    for run in image.assembly_runs:
        for caller in run:
            graph.setdefault(caller, set()).update(set(run) - {caller})
    check_near_only(image, graph, near_only)
    depth, chain = deepest_far_calls(image, graph)
    if depth > RETURN_DEPTH:
        raise LinkError(f"a chain of calls needs {depth} far calls in progress at once, past the "
                        f"{RETURN_DEPTH} of the far-return stack: {chain_text(image, chain)}")
    entries = sorted(pointers, key=lambda key: (pointers[key], key))
    shift = table_bytes(image.boundary, len(entries))
    table = [{"name": pointers[key], "segment": key[0], "address": moved(image, key[0], key[1], shift)}
             for key in entries]
    thunks = []
    for k, targets in enumerate(calls):
        for n, (tseg, target) in enumerate(sorted(targets - set(pointers))):
            name = image.functions[tseg].get(target, {"name": image.where(tseg, target)})["name"]
            thunks.append({"segment": k, "label": f"__farcall_{image.names[k]}_{n}", "name": name,
                           "target_segment": tseg, "address": moved(image, tseg, target, shift)})
    asm_path.write_text(thunk_source(image, table, thunks, shift))
    plan_path.write_text(json.dumps({"segments": image.names, "boundary": image.boundary,
                                     "table_bytes": shift, "table": table, "thunks": thunks,
                                     "far_call_depth": depth, "far_return_slots": RETURN_DEPTH,
                                     "deepest_chain": [image.name_of(key) for key in chain]}, indent=1) + "\n")


def thunk_source(image, table, thunks, shift):
    names = image.names
    lines = ["; Written by tools/farcall.py for one program: its table of function",
             "; entries and far-call thunks, one copy per code segment.",
             "bits 16",
             f"extern {RUN_ERROR}"]
    lines += [f"extern __farcall_delta_{n}" for n in names[1:]]
    lines += ["section .data", "__farcall_top: dw __farcall_stack_end",
              "section .bss", "alignb 4", f"__farcall_stack: resb {4 * RETURN_DEPTH}", "__farcall_stack_end:"]
    for k, name in enumerate(names):
        entered = sorted({e["segment"] for e in table if e["segment"] != k}
                         | {t["target_segment"] for t in thunks if t["segment"] == k})
        lines += [f"section .farcall.table.{name} progbits alloc exec nowrite align=1",
                  f"global __farcall_table_{name}, __farcall_table_end_{name}",
                  f"__farcall_table_{name}:",
                  f"    times {first_entry(image.boundary) * ENTRY_BYTES} db {FILL:#x}"]
        for i, entry in enumerate(table):
            at = entry_offset(image.boundary, i)
            if entry["segment"] == k:
                jump = (entry["address"] - (at + 3)) & 0xFFFF
                lines.append(f"    db {JMP_REL:#x}\n    dw {jump:#x}\n    db {NOP:#x}, {NOP:#x}, {NOP:#x}"
                             f"  ; {entry['name']}")
            else:
                lines.append(f"    db {PUSH_IMM16:#x}\n    dw {entry['address']:#x}"
                             f"\n    jmp strict near __farcall_enter_{name}_{names[entry['segment']]}"
                             f"  ; {entry['name']}")
        lines += [f"    times {shift - (entry_offset(image.boundary, len(table)) - image.boundary)} db {FILL:#x}", f"__farcall_table_end_{name}:",
                  f"section .farcall.code.{name} progbits alloc exec nowrite align=1",
                  f"global __farcall_code_{name}, __farcall_code_end_{name}, __farcall_return_{name}",
                  f"__farcall_code_{name}:"]
        for t in thunks:
            if t["segment"] == k:
                lines += [f"global {t['label']}", f"{t['label']}:  ; {t['name']}",
                          f"    db {PUSH_IMM16:#x}\n    dw {t['address']:#x}",
                          f"    jmp strict near __farcall_enter_{name}_{names[t['target_segment']]}"]
        for tseg in entered:
            lines += enter_routine(names, k, tseg)
        lines += [
            "; The callee's near return lands here: back to the caller's far return address.",
            f"__farcall_return_{name}:",
            "    movzx ecx, word [__farcall_top]",
            "    push dword [ecx]",
            "    add word [__farcall_top], 4",
            "    retf",
            f"__farcall_overflow_{name}:"]
        if k == 0:
            # The far calls in progress never return; the exit chain's own may
            # need the stack.
            lines += ["    mov word [__farcall_top], __farcall_stack_end",
                      f"    mov eax, {STACK_OVERFLOW_ERROR}", f"    call dword {RUN_ERROR}"]
        else:
            lines += ["    mov bx, cs", f"    sub bx, __farcall_delta_{name}", "    push bx",
                      f"    push word __farcall_overflow_{names[0]}", "    retf"]
        lines.append(f"__farcall_code_end_{name}:")
    return "\n".join(lines) + "\n"


def enter_routine(names, k, tseg):
    """From segment k into segment tseg. On entry the stack holds the callee's
    offset (a word) above the caller's 32-bit return offset; EAX, EDX, ECX and
    the stack above hold the arguments and must not change."""
    lines = [f"__farcall_enter_{names[k]}_{names[tseg]}:",
             "    push word [esp]",
             "    push bx",
             "    mov bx, cs"]
    if k != 0:
        lines.append(f"    sub bx, __farcall_delta_{names[k]}")
    if tseg != 0:
        lines.append(f"    add bx, __farcall_delta_{names[tseg]}")
    lines += ["    mov [esp+4], bx             ; callee segment above its offset: a far return address",
              "    mov bx, [__farcall_top]",
              "    sub bx, 4",
              "    cmp bx, __farcall_stack",
              f"    jb __farcall_overflow_{names[k]}",
              "    mov [__farcall_top], bx",
              "    push word [esp+6]",
              "    pop word [bx]                ; the caller's return offset",
              "    mov [bx+2], cs               ; and segment",
              f"    mov word [esp+6], __farcall_return_{names[tseg]}",
              "    pop bx",
              "    retf"]
    return lines


def patch(image_path, plan_path):
    elf = Elf32(image_path)
    image = Image(elf)
    planned = json.loads(plan_path.read_text())
    if planned["segments"] != image.names:
        raise LinkError(f"the segments changed between the two links: {planned['segments']} and {image.names}")
    entry_of = {}
    for i, entry in enumerate(planned["table"]):
        found = image.function_at(entry["segment"], entry["address"])
        if found is None or found["name"] != entry["name"]:
            raise LinkError(f"{entry['name']} moved between the two links")
        entry_of[(entry["segment"], entry["address"])] = entry_offset(image.boundary, i)
    thunk_of = {}
    for t in planned["thunks"]:
        sym = elf.symbol(t["label"])
        if sym is None:
            raise LinkError(f"thunk {t['label']} is missing from {image_path.name}")
        thunk_of[(t["segment"], t["target_segment"], t["address"])] = sym["value"]
    calls = pointers = 0
    for ref in list(image.references()):
        kind = image.classify(ref)
        key = (ref["target_segment"], ref["target"])
        if kind == "call":
            goal = entry_of.get(key, thunk_of.get((ref["segment"],) + key))
            if goal is None:
                raise LinkError(f"{image.where(ref['segment'], ref['place'])}: no thunk for "
                                f"{image.where(*key)}")
            elf.write(ref["section"], ref["place"], ref["size"], goal - (ref["place"] + ref["size"]))
            calls += 1
        elif kind == "pointer":
            goal = entry_of.get(key)
            if goal is None:
                raise LinkError(f"{image.where(ref['segment'], ref['place'])}: no entry for {image.where(*key)}")
            elf.write(ref["section"], ref["place"], ref["size"], goal)
            pointers += 1
    elf.save(image_path)
    print(f"{image_path.stem}: {len(planned['table'])} function entries in each code segment, "
          f"{len(planned['thunks'])} far-call thunks; {calls} calls and {pointers} function addresses linked")


def main(argv):
    try:
        if len(argv) >= 4 and argv[0] == "plan":
            plan(Path(argv[1]), Path(argv[2]), Path(argv[3]), argv[4:])
        elif len(argv) == 3 and argv[0] == "patch":
            patch(Path(argv[1]), Path(argv[2]))
        else:
            print(USAGE, file=sys.stderr)
            return 2
    except (LinkError, ElfError) as e:
        print(f"farcall: error: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
