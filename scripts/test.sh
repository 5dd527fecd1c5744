#!/usr/bin/env bash
# Builds every configuration (optimised, with ASan + UBSan, and the fuzz
# targets) and runs every test; the fuzz targets run a few seconds each.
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
