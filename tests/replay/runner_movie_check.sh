#!/bin/sh
# The runner's movies end to end: a run's movie verifies; a changed check
# exits 1 naming its frame; an empty, cut or random file exits 2 with a
# reason. Usage: runner_movie_check.sh RUNNER
set -u
runner=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$runner" --game 1 --bot --frames 900 --no-drawing --record-movie "$dir/m.qvm" >/dev/null || fail "recording"
out=$("$runner" --replay "$dir/m.qvm" --verify) || fail "verify exited $?: $out"
echo "$out" | grep -q '^replay verified: [0-9]* frames, [0-9]* hashes$' || fail "no verified line: $out"

size=$(wc -c <"$dir/m.qvm")
cp "$dir/m.qvm" "$dir/check.qvm"
# The file ends with the last check's digest of the chance generator.
printf '\125' | dd of="$dir/check.qvm" bs=1 seek=$((size - 1)) conv=notrunc 2>/dev/null
out=$("$runner" --replay "$dir/check.qvm" --verify); code=$?
[ $code -eq 1 ] || fail "a changed check exited $code"
echo "$out" | grep -q 'diverged at frame [0-9]* .*chance generator' || fail "no frame named: $out"

: >"$dir/empty.qvm"
head -c $((size / 2)) "$dir/m.qvm" >"$dir/cut.qvm"
head -c 5000 /dev/urandom >"$dir/random.qvm"
for bad in empty cut random; do
  err=$("$runner" --replay "$dir/$bad.qvm" --verify 2>&1 >/dev/null); code=$?
  [ $code -eq 2 ] || fail "$bad file exited $code"
  [ "$(echo "$err" | wc -l)" -eq 1 ] || fail "$bad file: not one line: $err"
done
echo "movies checked"
