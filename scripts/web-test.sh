#!/usr/bin/env bash
# Builds the browser page and plays it in Debian's headless chromium: every
# replay and random games as real key events, the main screen, the scores
# across a reload and a restart, storage failures (tests/web/page_test.py).
# Screenshots go to SCREENSHOT_DIR when set.
# Skipped, saying so, when emscripten or chromium is missing and this is not
# a run as root (CI runs as root and installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
missing=()
for p in "${TRAFIKON_WEB_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] && [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: the browser page's test needs ${missing[*]} (sudo apt-get install ${missing[*]})" >&2
  exit 0
fi
trafikon_install_packages "${TRAFIKON_WEB_PACKAGES[@]}"
trafikon_install_packages "${TRAFIKON_GAME_PACKAGES[@]}"  # the page's state dump
started=$(date +%s)
scripts/web.sh --build-only
# The random games are compared with the native program's ends: the release build's.
native=build/release/trafikon
if [ ! -x "$native" ]; then
  cmake --preset release > /dev/null
  cmake --build --preset release -j "$(nproc)" --target trafikon
fi
python3 tests/web/page_test.py build/web/page tests/replays "$native" ${SCREENSHOT_DIR:+"$SCREENSHOT_DIR"}
echo "the browser page: built and tested in $(($(date +%s) - started)) s"
