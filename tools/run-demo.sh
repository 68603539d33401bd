#!/usr/bin/env bash
# Starts DOSBox in a window with the demo drive as C: and DUVSHELL running;
# without a display, shows a scripted tour of it in the terminal instead.
# DUV_TOOLS=/some/dir mounts that directory as D: (your own tools).
set -euo pipefail
build=${1:-build}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec python3 "$(dirname "$0")/tour.py" "$build"
fi

demo=$(mktemp -d -t duv-demo.XXXXXX)
trap 'rm -rf "$demo"' EXIT
cp -r "$build/demo/." "$demo/"
conf="$demo/dosbox.conf"
{
    echo "[cpu]"
    echo "cycles=max"
    echo "[dos]"
    echo "ems=true"
    echo "[autoexec]"
    echo "mount c \"$demo\""
    if [ -n "${DUV_TOOLS:-}" ]; then echo "mount d \"$DUV_TOOLS\""; fi
    echo "c:"
    echo "cls"
    echo "DUVSHELL.EXE"
} >"$conf"
echo "Demo drive: $demo (removed when DOSBox closes)"
dosbox -conf "$conf"
