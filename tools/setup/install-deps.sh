#!/bin/sh
# Installs whatever the game, its media generator and its tests need on a
# Debian 12 machine. Non-interactive and idempotent: a no-op when all is there.
set -eu

PACKAGES="
  build-essential cmake ninja-build pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev libmpg123-dev zlib1g-dev
  libsndfile1-dev libsamplerate0-dev
  fonts-ipafont-gothic
  libcairo2-dev libpango1.0-dev libpng-dev
  libfluidsynth-dev fluid-soundfont-gm libmp3lame-dev libebur128-dev
  libgtest-dev
  xvfb xauth xfonts-base
"

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done

if [ -z "$missing" ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing:$missing"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
