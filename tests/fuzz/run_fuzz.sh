#!/bin/sh
# Runs a fuzz target as every run of ours does: a failing input goes to FOUND,
# a run slower than 10 s or bigger than 2 GB fails, and the sanitizer keeps
# short allocation stacks (the deep ones cost a third of the speed; run the
# failing input on its own for the whole stacks).
#   run_fuzz.sh BINARY FOUND [libFuzzer options] CORPUS [CORPUS...]
# New inputs are written to the first CORPUS only.
set -eu
binary=$1 found=$2
shift 2
mkdir -p "$found"
ASAN_OPTIONS="malloc_context_size=4${ASAN_OPTIONS:+:$ASAN_OPTIONS}" exec "$binary" \
  -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$found/" "$@"
