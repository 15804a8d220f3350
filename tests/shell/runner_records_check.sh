#!/bin/sh
# The records end to end: the runner's bot plays a game with --data-home,
# enters the offered name and ends on the title; the records file holds its
# score and names its movie, `quillvane --scores` prints it, and damaged
# files are said in one line and moved aside while --scores exits 0.
# Without --data-home the runner writes nothing.
set -eu
runner=$1
game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

out=$(HOME="$work/home" XDG_DATA_HOME= "$runner" --bot --no-drawing --data-home "$work/d" --frames 40000 --until-stage 0)
last=$(printf '%s\n' "$out" | tail -n 1)
case "$last" in
  *" screen=title") ;;
  *) echo "the run did not end on the title: $last"; exit 1 ;;
esac
score=$(printf '%s\n' "$last" | sed 's/.* score=\([0-9]*\) .*/\1/')
records="$work/d/quillvane/records"
grep -q "^entry table=main score=$score .* name=\"PLAYER\"$" "$records" || { echo "no entry of $score in:"; cat "$records"; exit 1; }
movie=$(sed -n 's/.* movie=\([^ ]*\) .*/\1/p' "$records")
test -f "$work/d/quillvane/replays/$movie" || { echo "the entry's movie $movie is not kept"; exit 1; }
test ! -e "$work/home" || { echo "the run wrote outside --data-home"; exit 1; }

XDG_DATA_HOME="$work/d" "$game" --scores >"$work/scores" 2>"$work/err"
grep -q "^ 1\. PLAYER *$score " "$work/scores" || { echo "--scores printed:"; cat "$work/scores"; exit 1; }
test ! -s "$work/err" || { cat "$work/err"; exit 1; }

# Without --data-home: nothing written.
HOME="$work/home" XDG_DATA_HOME="$work/x" "$runner" --bot --no-drawing --frames 300 >/dev/null
test ! -e "$work/home" && test ! -e "$work/x" || { echo "the runner wrote without --data-home"; exit 1; }

for kind in random big control; do
  rm -f "$records.bad" "$records.bak"
  case $kind in
    random) head -c 5000 /dev/urandom >"$records" ;;
    big) head -c 2097152 /dev/zero | tr '\0' 'a' >"$records" ;;
    control) printf 'quillvane-records 1\nentry table=main score=5 reached=1 when=1 movie=- name="A\001B"\n' >"$records" ;;
  esac
  XDG_DATA_HOME="$work/d" "$game" --scores >/dev/null 2>"$work/err" || { echo "--scores failed on a $kind file"; exit 1; }
  test "$(wc -l <"$work/err")" -eq 1 || { echo "not one line for a $kind file:"; cat "$work/err"; exit 1; }
  test -f "$records.bad" || { echo "no records.bad for a $kind file"; exit 1; }
done
echo "records checked"
