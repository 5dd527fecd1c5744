#!/usr/bin/env bash
# The browser page's bytes and its speed in headless chromium beside the
# native headless program's (bench/web.py); builds what it measures.
#   bench/web.sh [ROUNDS]   (15 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --build-only > /dev/null
cmake --preset release > /dev/null
cmake --build --preset release -j "$(nproc)" --target trafikon > /dev/null
python3 bench/web.py build/web/page build/release/trafikon tests/replays "${1:-15}"
