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
# Scores survive rebuilds in the player's data folder, where an installed copy
# keeps them too; the sounds go with them. Without HOME the account's home
# folder is asked for, and without any the build folder keeps them.
data_home=${XDG_DATA_HOME:-}
if [[ $data_home != /* ]]; then
  home=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6 || true)}
  data_home=${home:+$home/.local/share}
fi
if [[ $data_home != /* ]]; then
  echo "play.sh: no home folder; the scores stay in build/release" >&2
  exec build/release/trafikon "$@"
fi
data="$data_home/trafikon"
mkdir -p "$data"
cp -u build/release/*.wav "$data"/
exec build/release/trafikon --data-dir "$data" "$@"
