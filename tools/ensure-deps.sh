#!/usr/bin/env bash
# Installs what the build and the tests need on Debian, or says exactly what to run.
set -euo pipefail

packages=(cmake g++ make binutils nasm dosbox python3 libgtest-dev mtools zip console-setup-linux)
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
[ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
# The 8x16 VGA console fonts the headless tour draws its screen pictures with.
[ -f /usr/share/consolefonts/Uni2-VGA16.psf.gz ] || missing+=(console-setup-linux)

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
    exit 0
fi

echo "Missing packages. Run: sudo apt-get install -y ${packages[*]}" >&2
exit 1
