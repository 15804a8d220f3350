#!/bin/sh
# Installs what is missing, builds the game, its media and icon (nothing else) and
# starts it. Arguments go to the game (e.g. ./play.sh --windowed).
set -eu
cd "$(dirname "$0")"
tools/setup/install-deps.sh
mkdir -p build
# Configuring says little worth reading; it is shown only when it fails.
if ! cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF >build/configure.log 2>&1; then
  cat build/configure.log
  exit 1
fi
cmake --build build --target quillvane quillvane_media quillvane_icons
exec build/bin/quillvane "$@"
