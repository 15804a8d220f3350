#!/bin/sh
# The runner ended by SIGTERM or SIGINT while it plays ends killed by that
# signal, which a shell reports as 128 + its number: a script never reads a
# killed run as a pass (before, SDL turned the signal into a quit event
# nobody read, and the run played on to its last frame and exited 0).
# Usage: runner_signal_check.sh RUNNER
set -u
runner=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for signal in TERM:15 INT:2; do
  sig=${signal%:*}
  # A background job of a shell without job control ignores SIGINT unless
  # it is given back its default.
  env --default-signal=INT "$runner" --bot --no-drawing --frames 1000000000 --state-every 100 > "$dir/out-$sig" 2>&1 &
  pid=$!
  # Once the run is under way (it has printed a state line)...
  tries=0
  while ! grep -q "^frame=" "$dir/out-$sig" && [ "$tries" -lt 600 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  kill "-$sig" "$pid"
  wait "$pid"
  status=$?
  expected=$((128 + ${signal#*:}))
  if [ "$status" -ne "$expected" ]; then
    echo "SIG$sig: exit status $status, expected $expected"
    kill -KILL "$pid" 2> /dev/null
    exit 1
  fi
  echo "SIG$sig: exit status $status"
done
