#!/usr/bin/env bash
# Builds every configuration and runs every test, warnings as errors: the
# optimised build with g++, ASan + UBSan with clang++ (the second compiler at
# no extra build), the fuzz targets, each run a few seconds, and the browser
# page in headless chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
trafikon_install_packages

jobs=$(nproc)
for preset in release asan fuzz; do
  echo "== $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
echo "== web"
scripts/web-test.sh
