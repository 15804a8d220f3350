#!/bin/sh
# With a settings file of music_volume = 0 and effects_volume = 0, the game
# in a window (under Xvfb) writes silence through SDL's disk audio driver on
# its title screen, where the title track plays. The same run with the
# default volumes must write sound, or the check could not tell.
#   tools/sound/silent-title-check.sh [build-dir] [seconds on the title]
# Needs xvfb-run.
set -eu
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
TITLE_SECONDS="${2:-6}"
DATA="$(mktemp -d)"
trap 'rm -rf "$DATA"' EXIT

# Runs inside the virtual display: the game until the title has played a
# while, then a termination, which the game takes as its window's close.
cat >"$DATA/run.sh" <<'INNER'
#!/bin/sh
set -eu
XDG_CONFIG_HOME="$1/config" XDG_DATA_HOME="$1/data" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$4" "$2" --windowed &
game=$!
sleep 4                                      # loading
sleep "$3"                                   # the title, its track playing
kill -TERM "$game"
wait "$game"
INNER

# The largest sample in a raw 16-bit file, after loading (the title's part).
peak_after() {
  python3 - "$1" "$2" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
skip = int(float(sys.argv[2]) * 44100) * 4
body = data[skip:len(data) - len(data) % 2]
samples = struct.unpack('<%dh' % (len(body) // 2), body)
print(max((abs(s) for s in samples), default=0), len(samples) // 2)
PY
}

run() {  # run NAME SETTINGS-TEXT
  mkdir -p "$DATA/$1/config/quillvane" "$DATA/$1/data"
  printf '%s\n' "$2" >"$DATA/$1/config/quillvane/settings.ini"
  xvfb-run -a -s "-screen 0 1024x768x24" sh "$DATA/run.sh" "$DATA/$1" "$PWD/$BUILD/bin/quillvane" \
    "$TITLE_SECONDS" "$DATA/$1.raw"
  set -- $(peak_after "$DATA/$1.raw" 4)
  echo "$1 $2"
}

set -- $(run silent "music_volume = 0
effects_volume = 0
screen = window")
silent_peak=$1 silent_frames=$2
set -- $(run heard "screen = window")
heard_peak=$1 heard_frames=$2
echo "volumes 0 and 0: peak $silent_peak over $silent_frames frames of the title"
echo "default volumes: peak $heard_peak over $heard_frames frames of the title"
if [ "$silent_frames" -lt 44100 ] || [ "$heard_frames" -lt 44100 ]; then
  echo "FAIL: less than a second of the title was written"; exit 1
fi
if [ "$heard_peak" -lt 1000 ]; then
  echo "FAIL: the title track is not heard at the default volumes"; exit 1
fi
if [ "$silent_peak" -ne 0 ]; then
  echo "FAIL: sound was written with both volumes at 0"; exit 1
fi
echo "PASS: silence on the title with both volumes at 0"
