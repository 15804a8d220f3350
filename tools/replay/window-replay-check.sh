#!/bin/sh
# A game played in a real window (under Xvfb, keys pressed by xdotool) keeps
# its movie, and that movie verifies headless. About a minute of stage 1.
#   tools/replay/window-replay-check.sh [build-dir] [seconds]
# Needs xvfb-run and xdotool (apt-get install xdotool).
set -eu
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
SECONDS_PLAYED="${2:-60}"
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT

# Runs inside the virtual display: the game, then the keys.
cat >"$DATA/play.sh" <<'INNER'
#!/bin/sh
set -eu
XDG_DATA_HOME="$1" SDL_AUDIODRIVER=dummy "$2" --windowed &
game=$!
sleep 4                                      # loading
win=$(xdotool search --sync --pid "$game" | head -1)
xdotool windowfocus --sync "$win"            # keys go to the focused window (XTEST)
key() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }
key z; sleep 1.5                             # the title
key z; sleep 1                               # the menu's first row: a game
end=$(( $(date +%s) + $3 ))
xdotool keydown z                            # shooting all the while
while [ "$(date +%s)" -lt "$end" ]; do
  for k in Left Up Right Down; do
    xdotool keydown "$k"; sleep 0.7; xdotool keyup "$k"
  done
  key space; sleep 0.5; key space            # a pause and back
done
xdotool keyup z
key Escape                                   # ends the program: the movie is kept, unfinished
wait "$game"
INNER
xvfb-run -a -s "-screen 0 1024x768x24" sh "$DATA/play.sh" "$DATA" "$PWD/$BUILD/bin/quillvane" "$SECONDS_PLAYED"

movie=$(ls "$DATA"/quillvane/replays/*.qvm)
echo "kept: $(basename "$movie") ($(wc -c <"$movie") bytes)"
SDL_AUDIODRIVER=dummy "$BUILD/bin/quillvane_headless" --replay "$movie" --verify --no-drawing
