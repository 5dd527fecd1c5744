#!/usr/bin/env bash
# Rewrites the checked-in expectations of the whole-game replays
# (tests/app/expected/*.json) from the current build. Run it only when a change
# is meant to change how a replayed game goes, and read the diff it leaves.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --target test_app >/dev/null
TRAFIKON_REGENERATE=1 build/release/tests/test_app --gtest_filter='Program.*:TradingGames.*'
git --no-pager diff --stat -- tests/app/expected
