#!/usr/bin/env python3
"""Builds the web page that runs the demo drive in the browser (js-dos, DOSBox core).

    tools/web_page.py --version 2.0 --demo build/demo --node-modules build/npm/node_modules
                      --image build/DUV.IMG --zip build/DUV20.ZIP --out build/web

OUT gets index.html, the bundle duv-VERSION.jsdos (the demo drive with its
.jsdos/dosbox.conf and .jsdos/jsdos.json), js-dos's player and the DOSBox core
from its own copy of the emulators, the diskette image and the ZIP, and the
licences. Every file the page loads lies in OUT: it makes no remote request.
"""

import argparse
import json
import shutil
import sys
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
PAGE_SOURCES = ROOT / "web"
JSDOS_VERSION = "8.4.1"
# js-dos's player, and of its emulators (js-dos/dist/emulators, whose wasm is
# the one this player was built with) the DOSBox core and the zip reader that
# opens the bundle: nothing of DOSBox-X, the networking or the file explorer.
PLAYER_FILES = ("js-dos.js", "js-dos.css")
EMULATOR_FILES = ("emulators.js", "wdosbox.js", "wdosbox.wasm", "wlibzip.js", "wlibzip.wasm")
# A fixed date for every member keeps the bundle the same from build to build.
ZIP_DATE = (2026, 1, 1, 0, 0, 0)


def bundle(demo, conf, out):
    """The demo drive as a js-dos bundle: DOS files at the root, the emulator's set-up in .jsdos/."""
    members = [(p.relative_to(demo).as_posix(), p.read_bytes())
               for p in sorted(demo.rglob("*")) if p.is_file()]
    members += [(".jsdos/dosbox.conf", conf.encode("ascii")),
                (".jsdos/jsdos.json", json.dumps({"version": "8"}).encode("ascii"))]
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in members:
            info = zipfile.ZipInfo(name, ZIP_DATE)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, data)


def fail(message):
    print(f"web_page: {message}", file=sys.stderr)
    return 1


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--version", required=True, help="DUV's version as the user reads it (2.0)")
    ap.add_argument("--demo", type=Path, required=True)
    ap.add_argument("--node-modules", type=Path, required=True)
    ap.add_argument("--image", type=Path, required=True)
    ap.add_argument("--zip", type=Path, required=True)
    ap.add_argument("--license", type=Path, default=ROOT / "LICENSE")
    ap.add_argument("--out", type=Path, required=True)
    a = ap.parse_args()

    jsdos = a.node_modules / "js-dos"
    try:
        found = json.loads((jsdos / "package.json").read_text())["version"]
    except OSError:
        return fail(f"{jsdos} is missing: run tools/ensure-deps.sh")
    if found != JSDOS_VERSION:
        return fail(f"{jsdos} is version {found}, the page is made for {JSDOS_VERSION}: run tools/ensure-deps.sh")
    if not (a.demo / "DUVSHELL.EXE").is_file():
        return fail(f"{a.demo} holds no DUVSHELL.EXE")

    bundle_name = f"duv-{a.version}.jsdos"
    shutil.rmtree(a.out, ignore_errors=True)
    (a.out / "js-dos" / "emulators").mkdir(parents=True)
    page = (PAGE_SOURCES / "index.html").read_text()
    page = page.replace("@VERSION@", a.version).replace("@BUNDLE@", bundle_name) \
               .replace("@IMAGE@", a.image.name).replace("@ZIP@", a.zip.name)
    (a.out / "index.html").write_text(page)
    shutil.copy(PAGE_SOURCES / "duv-page.js", a.out)
    for name in PLAYER_FILES:
        shutil.copy(jsdos / "dist" / name, a.out / "js-dos")
    for name in EMULATOR_FILES:
        shutil.copy(jsdos / "dist" / "emulators" / name, a.out / "js-dos" / "emulators")
    bundle(a.demo, (PAGE_SOURCES / "dosbox.conf").read_text(), a.out / bundle_name)
    shutil.copy(a.image, a.out)
    shutil.copy(a.zip, a.out)
    # js-dos and emulators are GPL-2.0 (their package.json); emulators ships the
    # text, js-dos names the licence only, and it is the same text.
    gpl = (a.node_modules / "emulators" / "LICENSE").read_text()
    (a.out / "LICENSE-js-dos.txt").write_text(gpl)
    (a.out / "LICENSE-emulators.txt").write_text(gpl)
    shutil.copy(a.license, a.out / "LICENSE-DUV.txt")
    return 0


if __name__ == "__main__":
    sys.exit(main())
