#!/bin/sh
# Runs a fuzz target for a bounded time on a copy of its committed corpus, so
# that the repository is never written. A failing input is kept in ARTIFACTS.
#   run_bounded.sh TARGET CORPUS SECONDS ARTIFACTS
set -eu
target=$1 corpus=$2 seconds=$3 artifacts=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/trafikon-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -R "$corpus" "$work/corpus"
mkdir -p "$artifacts"
status=0
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$artifacts/" "$work/corpus" || status=$?
exit "$status"
