#!/bin/sh
# How loud the music and the effects are while the ship fires, each heard
# alone: stage 1 played in a window (under Xvfb, Z held by xdotool) with its
# sound written by SDL's disk audio driver, once with the effects at 0 (the
# music alone) and once with the music at 0 (the effects alone), at the
# volumes given; quillvane_loudness measures both.
#   tools/sound/mix-loudness.sh [build-dir] [seconds] [music level] [effects level]
# Needs xvfb-run and xdotool (apt-get install xdotool), and the build's
# quillvane_loudness (libebur128).
set -eu
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
PLAYED="${2:-30}"
MUSIC="${3:-10}"
EFFECTS="${4:-7}"
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT

cat >"$DATA/play.sh" <<'INNER'
#!/bin/sh
set -eu
XDG_CONFIG_HOME="$1/config" XDG_DATA_HOME="$1/data" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$1/all.raw" \
  "$2" --windowed &
game=$!
sleep 4                                      # loading
win=$(xdotool search --sync --pid "$game" | head -1)
xdotool windowfocus --sync "$win"
key() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }
key z; sleep 1.5                             # the title
key z; sleep 1                               # the menu's first row: a game
# The sound from here on is the game's: its size now marks where it starts.
stat -c %s "$1/all.raw" >"$1/start"
xdotool keydown z                            # firing all the while, drifting
end=$(( $(date +%s) + $3 ))
while [ "$(date +%s)" -lt "$end" ]; do
  for k in Left Right; do xdotool keydown "$k"; sleep 0.6; xdotool keyup "$k"; done
done
xdotool keyup z
kill -TERM "$game"
wait "$game"
INNER

run() {  # run NAME MUSIC EFFECTS
  mkdir -p "$DATA/$1/config/quillvane" "$DATA/$1/data"
  printf 'music_volume = %s\neffects_volume = %s\n' "$2" "$3" >"$DATA/$1/config/quillvane/settings.ini"
  xvfb-run -a -s "-screen 0 1024x768x24" sh "$DATA/play.sh" "$DATA/$1" "$PWD/$BUILD/bin/quillvane" "$PLAYED"
  tail -c +"$(( $(cat "$DATA/$1/start") + 1 ))" "$DATA/$1/all.raw" >"$DATA/$1.raw"
}

run music "$MUSIC" 0
run effects 0 "$EFFECTS"
echo "music $MUSIC alone, then effects $EFFECTS alone, while firing through stage 1:"
"$BUILD/bin/quillvane_loudness" "$DATA/music.raw" "$DATA/effects.raw"
