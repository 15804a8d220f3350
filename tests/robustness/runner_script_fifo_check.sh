#!/bin/sh
# The runner's --script naming a FIFO with no writer: refused at once with
# one line, never waited on (before, the run blocked until killed).
# Usage: runner_script_fifo_check.sh RUNNER
set -u
runner=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkfifo "$dir/script"
"$runner" --script "$dir/script" --frames 1 > "$dir/out" 2>&1
status=$?
if [ "$status" -ne 2 ]; then
  echo "exit status $status, expected 2"
  cat "$dir/out"
  exit 1
fi
if ! grep -q "^cannot read $dir/script: a script is a regular file of at most 4 MiB\$" "$dir/out"; then
  echo "unexpected output:"
  cat "$dir/out"
  exit 1
fi
echo "refused at once"
