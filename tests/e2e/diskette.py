"""Diskette images made with Debian's mtools, for DOSBox's imgmount."""

import os
import re
import subprocess
import tempfile
from pathlib import Path

MTOOLS_ENV = dict(os.environ, MTOOLS_SKIP_CHECK="1", MTOOLS_NO_VFAT="1")


def mtools(*args):
    return subprocess.run([str(a) for a in args], env=MTOOLS_ENV, check=True, capture_output=True).stdout


def make_diskette(image, files=None, full=False, kb=360, leave=0):
    """A FAT12 image of kb KB (360: 1 KB clusters; 1440: 512-byte ones) holding files
    ({name: bytes or host path}, in its root); with full, a filler file takes every
    free byte after them but leave."""
    mtools("mformat", "-i", image, "-C", "-f", str(kb), "::")
    with tempfile.TemporaryDirectory() as d:
        for name, content in (files or {}).items():
            host = Path(d) / name
            host.write_bytes(content if isinstance(content, bytes) else Path(content).read_bytes())
            mtools("mcopy", "-i", image, host, "::")
        if full:
            listing = mtools("mdir", "-i", image, "::").decode()
            free = int(re.search(r"([\d ]+) bytes free", listing).group(1).replace(" ", ""))
            filler = Path(d) / "FILLER.DAT"
            filler.write_bytes(bytes(free - leave))
            mtools("mcopy", "-i", image, filler, "::")
    return image


def diskette_files(image, directory=""):
    """{name: bytes} of the files in a directory of the image ("" the root, "DUV" below it)."""
    listing = mtools("mdir", "-b", "-i", image, f"::/{directory}").decode().split()
    return {path.rsplit("/", 1)[1]: mtools("mcopy", "-n", "-i", image, path, "-")
            for path in listing if not path.endswith("/")}
