#!/usr/bin/env bash
# Builds the optimised game and starts it in a window. As root it installs the
# Debian packages it needs first; otherwise it names them and stops.
# Options are passed on: scripts/play.sh --scale 4, scripts/play.sh --fullscreen
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
trafikon_install_packages

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target trafikon
# Scores survive rebuilds in the player's data folder; the sounds go with them.
data="${XDG_DATA_HOME:-$HOME/.local/share}/trafikon"
mkdir -p "$data"
cp -u build/release/*.wav "$data"/
exec build/release/trafikon --data-dir "$data" "$@"
