"""Configuring stops with a message that names the tool when one the DOS
programs are built with is missing or unfit: an nm that is not there, a
linker that is not GNU ld, an objcopy without i386 ELF, a C++ compiler that
refuses -m16."""

import os
import stat
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def script(directory, name, body):
    path = Path(directory) / name
    path.write_text("#!/bin/sh\n" + body)
    path.chmod(path.stat().st_mode | stat.S_IXUSR)
    return path


class ToolchainCheckTest(unittest.TestCase):
    def configure(self, *definitions):
        with tempfile.TemporaryDirectory() as build:
            r = subprocess.run(["cmake", "-S", str(ROOT), "-B", build, *definitions],
                               capture_output=True, text=True, timeout=120)
            return r.returncode, r.stdout + r.stderr

    def test_each_unfit_tool_is_named_and_configuring_stops(self):
        with tempfile.TemporaryDirectory() as tools:
            not_gnu = script(tools, "ld", "echo 'some other linker 1.0'\n")
            no_i386 = script(tools, "objcopy", 'case "$1" in --version) echo "GNU objcopy 2.40";; '
                                               '*) echo "objcopy: supported targets: elf64-littleaarch64";; esac\n')
            no_m16 = script(tools, "g++", 'for a; do [ "$a" = -m16 ] && { echo "unrecognized option -m16" >&2; '
                                          'exit 1; }; done\nexec g++ "$@"\n')
            missing = Path(tools) / "missing" / "nm"
            cases = [
                (f"-DGNU_NM={missing}", f"GNU nm (nm, from GNU binutils) is needed to link the DOS programs, but "
                                        f"it was not found (GNU_NM={missing})"),
                (f"-DGNU_LD={not_gnu}", f"{not_gnu} is not GNU ld"),
                (f"-DGNU_OBJCOPY={no_i386}", f"{no_i386} cannot handle elf32-i386, which the DOS programs are "
                                             f"linked as: use a GNU binutils built for x86"),
                (f"-DCMAKE_CXX_COMPILER={no_m16}", "cannot compile for 16-bit x86 with -m16: unrecognized option -m16"),
            ]
            for definition, message in cases:
                with self.subTest(definition):
                    code, output = self.configure(definition)
                    self.assertNotEqual(code, 0, output)
                    self.assertIn(message, " ".join(output.split()), output)
                    self.assertIn("apt-get install g++ binutils nasm", " ".join(output.split()))


if __name__ == "__main__":
    unittest.main()
