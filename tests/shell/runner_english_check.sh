#!/bin/sh
# The game in English through the runner: the bot's first 3000 frames (the
# start-up question, loading, the title, the menu and stage 1) draw their
# texts in English only, and the same run in Japanese does draw Japanese
# (so the check below can see it).
set -eu
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The drawn texts, the question and the window's title of a recorded run.
texts() {
  grep -E '^(DrawText|DrawTextF|AskYesNo|SetWindowTitle) ' "$1" || true
}
# Lines holding CJK punctuation, kana, ideographs or full-width forms.
japanese() {
  grep -P '[\x{3000}-\x{30ff}\x{3400}-\x{9fff}\x{ff00}-\x{ffef}]' || true
}

"$runner" --lang en --bot --frames 3000 --record "$work/en" >/dev/null
"$runner" --lang ja --bot --frames 3000 --record "$work/ja" >/dev/null
test "$(texts "$work/en" | wc -l)" -gt 1000 || { echo "the English run drew too few texts"; exit 1; }
found=$(texts "$work/en" | japanese)
test -z "$found" || { echo "Japanese drawn in English:"; printf '%s\n' "$found" | sort -u | head; exit 1; }
test -n "$(texts "$work/ja" | japanese)" || { echo "the Japanese run drew no Japanese: the check is blind"; exit 1; }
grep -q '^AskYesNo Screen Mode Start in full screen?$' "$work/en" || { echo "no English start-up question"; exit 1; }
echo "English checked"
