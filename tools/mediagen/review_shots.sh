#!/bin/sh
# Screenshots of play with enemy bullets in flight, for the media review:
# each stage started directly and played by the runner's bot (ships kept at
# three), two busy frames per stage plus the title, written beside the media
# review listing. Only the frames up to each shot are drawn, so the whole set
# takes a minute or two. Look at them after every change to the pictures.
#   tools/mediagen/review_shots.sh [build folder]   (default: build)
set -eu
build="${1:-build}"
runner="$build/bin/quillvane_headless"
review="$build/media-review"
[ -x "$runner" ] || { echo "no $runner: build the quillvane_headless target first" >&2; exit 1; }
[ -d "$build/bin/media" ] || { echo "no $build/bin/media: build the media first" >&2; exit 1; }
mkdir -p "$review"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# stage  frames (from the stage's start)  what they show
shots() {
  stage=$1 frames=$2
  last=${frames##*,}
  "$runner" --game "$stage" --bot --keep-lives 3 --no-drawing --frames "$last" \
    --shots "$tmp/$stage" --shot-at "$frames" >/dev/null
  for f in $(echo "$frames" | tr ',' ' '); do
    name=$(printf 'play-stage%s-frame%06d.png' "$stage" "$f")
    mv "$tmp/$stage/$(printf 'frame-%06d.png' "$f")" "$review/$name"
    echo "$review/$name"
  done
}
shots 1 2700,11400    # the mid-boss over the desk top; the tank over the cutting mat
shots 2 4800,13800    # the gunship in the cloud field; the ruler fighter over the clouds
shots 3 6300,10800    # the walker over the dirty floor and smoke; the hover tank's streams
shots 4 6300,13500    # the winged mid-boss; the jet pencil's fan
shots 5 6900,12600    # the eraser tank mid-boss and its units; the carrier
shots 6 6000,18300    # the last boss's first and second forms over the mat and clouds

"$runner" --frames 100 --shots "$tmp/title" --shot-at 100 >/dev/null
mv "$tmp/title/frame-000100.png" "$review/play-title-frame000100.png"
echo "$review/play-title-frame000100.png"
