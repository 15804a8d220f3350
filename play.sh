#!/bin/sh
# Installs what is missing, builds the game (and its media) and starts it.
set -eu
cd "$(dirname "$0")"
tools/setup/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF
cmake --build build
exec build/bin/quillvane "$@"
