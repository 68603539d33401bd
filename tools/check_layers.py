#!/usr/bin/env python3
"""Fails when a source file includes a header of a layer above its own.

The layers, each standing on those it lists:
    runtime <- toolkit <- config, executor <- shell; installer on runtime and toolkit.
Inside shell/, the rules about compiler output (shell/compiler_output/) stand below
every screen: they include nothing else of the shell.
tests/, demo/ and tools/ stand outside the layers and may include anything.

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository)
"""

import re
import sys
from pathlib import Path

MAY_INCLUDE = {
    "runtime": {"runtime"},
    "toolkit": {"runtime", "toolkit"},
    "config": {"runtime", "toolkit", "config"},
    "executor": {"runtime", "toolkit", "executor"},
    "shell": {"runtime", "toolkit", "config", "executor", "shell", "shell/compiler_output"},
    "shell/compiler_output": {"runtime", "toolkit", "config", "executor", "shell/compiler_output"},
    "installer": {"runtime", "toolkit", "installer"},
}
SOURCE_SUFFIXES = {".h", ".cpp", ".asm", ".inc"}
INCLUDE = re.compile(r'^\s*(?:#\s*include|%include)\s*"([^"]+)"')


def layer_of(path):
    """The longest layer name that is a folder prefix of PATH (relative, with slashes)."""
    parts = path.split("/")
    for length in range(len(parts) - 1, 0, -1):
        name = "/".join(parts[:length])
        if name in MAY_INCLUDE:
            return name
    return parts[0]


def upward_includes(root):
    for top in [name for name in MAY_INCLUDE if "/" not in name]:
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            relative = path.relative_to(root).as_posix()
            layer = layer_of(relative)
            allowed = MAY_INCLUDE[layer]
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                target_layer = layer_of(target) if "/" in target else layer
                if target_layer not in allowed:
                    yield f"{path.relative_to(root)}:{number}: {layer}/ includes {target}"


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[1])
    found = list(upward_includes(root))
    for problem in found:
        print(problem)
    if found:
        print(f"{len(found)} include(s) reach outside the layers below", file=sys.stderr)
        return 1
    print("every include stays within its layer or those below")
    return 0


if __name__ == "__main__":
    sys.exit(main())
