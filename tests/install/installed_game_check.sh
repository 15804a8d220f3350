#!/bin/sh
# Installs the build into a throw-away prefix and checks the installed game:
# its files and desktop entry, --help, --version and a bad option, and that
# started from an unrelated folder it finds its media and shows the title.
#   installed_game_check.sh <cmake> <build dir> <icons drawn: 1 or 0>
set -eu
CMAKE="$1"
BUILD="$2"
ICONS="$3"
WORK="$(mktemp -d)"
GAME_PID=""
cleanup() {
  [ -z "$GAME_PID" ] || kill "$GAME_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

PREFIX="$WORK/prefix"
"$CMAKE" --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" || { cat "$WORK/install.log"; fail "cmake --install"; }
GAME="$PREFIX/bin/quillvane"
[ -x "$GAME" ] || fail "no $GAME"
[ -d "$PREFIX/share/quillvane/media/QuillvaneOrijinalSoundTrack" ] || fail "no media in the data folder"
[ ! -e "$PREFIX/bin/media" ] || fail "media beside the installed program"
DESKTOP="$PREFIX/share/applications/quillvane.desktop"
[ -f "$DESKTOP" ] || fail "no desktop entry"
grep -qx "Exec=$GAME" "$DESKTOP" || fail "desktop entry does not start $GAME"
grep -qx "Icon=quillvane" "$DESKTOP" || fail "desktop entry names no icon"
if [ "$ICONS" = 1 ]; then
  for size in 16 32 48 256; do
    [ -s "$PREFIX/share/icons/hicolor/${size}x${size}/apps/quillvane.png" ] || fail "no ${size}px icon"
  done
fi

# Everything from here runs in a folder that has nothing of the game's.
mkdir "$WORK/elsewhere"
cd "$WORK/elsewhere"

"$GAME" --help >out.txt 2>err.txt || fail "--help exit $?"
grep -q "^Usage: quillvane \[--fullscreen | --windowed\]" out.txt || fail "--help says: $(cat out.txt)"
[ ! -s err.txt ] || fail "--help wrote errors: $(cat err.txt)"
"$GAME" --version >out.txt || fail "--version exit $?"
grep -qx "Quillvane 1.1" out.txt || fail "--version says: $(cat out.txt)"
rc=0
"$GAME" --windowd >out.txt 2>err.txt || rc=$?
[ "$rc" = 2 ] || fail "a bad option gave exit $rc"
grep -q "unknown option '--windowd'" err.txt || fail "a bad option says: $(cat err.txt)"
[ ! -s out.txt ] || fail "a bad option wrote to standard output"

# The game itself, windowed and with no question, on SDL's display-less
# driver, which saves every presented frame here as a BMP. Once it has shown
# some frames of the title it is asked to close, as a window manager would.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_VIDEO_DUMMY_SAVE_FRAMES=1 "$GAME" --windowed \
  >game-out.txt 2>game-err.txt &
GAME_PID=$!
frames() { ls | grep -c '^SDL_window.*\.bmp$' || true; }
polls=0
while [ "$(frames)" -lt 40 ]; do
  kill -0 "$GAME_PID" 2>/dev/null || { cat game-err.txt >&2; fail "the game ended by itself"; }
  polls=$((polls + 1))
  [ "$polls" -lt 1200 ] || fail "the game showed only $(frames) frames"
  sleep 0.1
done
kill -TERM "$GAME_PID"
rc=0
wait "$GAME_PID" || rc=$?
GAME_PID=""
[ "$rc" = 0 ] || { cat game-err.txt >&2; fail "the game closed with exit $rc"; }

# The title's background picture fills every title frame; without media the
# frame is black but for a line of text, which packs into a few kilobytes.
last="$(ls SDL_window*.bmp | sort | tail -n 2 | head -n 1)"
packed="$(gzip -c "$last" | wc -c)"
[ "$packed" -gt 40000 ] || fail "$last looks empty ($packed bytes packed): the media was not found"
echo "installed game: $(frames) frames, $last packs to $packed bytes"
