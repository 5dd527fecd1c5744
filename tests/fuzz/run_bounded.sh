#!/bin/sh
# Runs a fuzz target for a bounded time on a copy of its committed corpus, so
# that the repository is never written. A failing input is kept in FOUND.
#   run_bounded.sh BINARY CORPUS SECONDS FOUND
set -eu
binary=$1 corpus=$2 seconds=$3 found=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/trafikon-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -R "$corpus" "$work/corpus"
status=0
"$(dirname "$0")/run_fuzz.sh" "$binary" "$found" -max_total_time="$seconds" "$work/corpus" || status=$?
exit "$status"
