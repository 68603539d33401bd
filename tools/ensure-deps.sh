#!/usr/bin/env bash
# Installs what the build and the tests need on Debian, or says exactly what to run.
# With a build directory (default: build), also installs the npm packages pinned in
# tools/npm (DOSBox-X for the tests, js-dos for the web page, puppeteer-core for the
# browser test) into BUILD/npm, once for each version of tools/npm/package-lock.json.
set -euo pipefail

build_dir="${1:-build}"
packages=(cmake g++ make binutils nasm dosbox python3 libgtest-dev mtools zip console-setup-linux nodejs npm chromium)
missing=()
need() { command -v "$1" >/dev/null 2>&1 || missing+=("$2"); }
need cmake cmake
need g++ g++
need make make
need ld binutils
need nasm nasm
need dosbox dosbox
need python3 python3
need mformat mtools
need zip zip
need node nodejs
need npm npm
# The browser the web page's test drives (puppeteer-core downloads none).
need chromium chromium
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
# The 8x16 VGA console fonts the headless tour draws its screen pictures with.
[ -f /usr/share/consolefonts/Uni2-VGA16.psf.gz ] || missing+=(console-setup-linux)

if [ ${#missing[@]} -ne 0 ]; then
    if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq "${missing[@]}" >/dev/null
    else
        echo "Missing packages. Run: sudo apt-get install -y ${packages[*]}" >&2
        exit 1
    fi
fi

here="$(cd "$(dirname "$0")" && pwd)"
npm_dir="$build_dir/npm"
# Written after a whole install only: an install that broke off is made again.
installed="$npm_dir/node_modules/.duv-package-lock.json"
if cmp -s "$here/npm/package-lock.json" "$installed"; then
    exit 0
fi
echo "Installing the npm packages of tools/npm into $npm_dir"
mkdir -p "$npm_dir"
cp "$here/npm/package.json" "$here/npm/package-lock.json" "$npm_dir/"
(cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
cp "$here/npm/package-lock.json" "$installed"
