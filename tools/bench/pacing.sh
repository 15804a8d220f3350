#!/bin/sh
# Frame pacing in a real window: runs a minute of stage 1 in a window on a
# virtual X display (Xvfb) with the real clock, and prints how many frame
# intervals fall within 16 +- 1 ms. The audio driver is one that does not
# exist, so the run also shows the game going on silently without a device.
# With a number of busy processors the run is made beside a busy process
# that keeps that many processors busy (as a browser or a build would).
# The pace is the game's 16 ms (exact, the default) or the display's refresh.
#   tools/bench/pacing.sh [build folder] [seconds] [busy processors] [exact|display]
set -eu
build="${1:-build}"
seconds="${2:-60}"
busy="${3:-0}"
pace="${4:-exact}"
bench="$build/bin/quillvane_bench"
[ -x "$bench" ] || { echo "no $bench: build the quillvane_bench target first" >&2; exit 1; }
export SDL_AUDIODRIVER=no-such-audio-device SDL_VIDEODRIVER=x11
exec xvfb-run -a -s "-screen 0 1024x768x24" "$bench" --busy "$busy" --pace "$pace" --pacing "$seconds"
