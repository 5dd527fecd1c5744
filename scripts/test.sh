#!/usr/bin/env bash
# Builds every configuration (optimised, and with ASan + UBSan) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
trafikon_install_packages

jobs=$(nproc)
for preset in release asan; do
  echo "== $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
