#!/bin/sh
# Draws the same fixed scene headless and in a real window under Xvfb and
# compares the two pictures pixel by pixel. Exit status 0 when they match.
#   tools/headless/xvfb-compare.sh [build-dir]
set -eu
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
cmake --build "$BUILD" --target quillvane_scene_check >/dev/null
BIN="$BUILD/bin/quillvane_scene_check"
OUT="$(mktemp -d)"
trap 'rm -rf "$OUT"' EXIT
SDL_AUDIODRIVER=dummy "$BIN" --headless "$OUT/headless.png"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1024x768x24" "$BIN" --window "$OUT/window.png"
"$BIN" --compare "$OUT/headless.png" "$OUT/window.png"
