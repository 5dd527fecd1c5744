#!/usr/bin/env bash
# Builds the browser page and plays it in Debian's headless chromium: every
# replay and random games as real key events, the main screen, the scores
# across a reload and a restart, a game resumed after a reload, storage
# failures (tests/web/page_test.py).
# Screenshots go to SCREENSHOT_DIR when set.
# Like the other stages, it installs what is missing when run as root and
# otherwise names the packages and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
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
