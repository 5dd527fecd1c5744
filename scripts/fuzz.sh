#!/usr/bin/env bash
# Runs one fuzz target for hours (or SECONDS), keeping the corpus it grows and
# every failing input outside the repository:
#
#   scripts/fuzz.sh journal|key_script|score_file|settings_file|whole_game [SECONDS] [libFuzzer options...]
#
# Starts from tests/fuzz/corpus/TARGET (only read); new inputs go to
# $TRAFIKON_FUZZ_DIR/TARGET/corpus and what fails to .../found/ (default
# ~/.cache/trafikon-fuzz). Options such as -jobs=4 -workers=4 are passed on. A failing input replays with
#   build/fuzz/tests/fuzz/fuzz_TARGET FILE
# and belongs, once fixed, in tests/fuzz/corpus/TARGET. Ctrl-C stops it.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=$(cd tests/fuzz && ls -- *_fuzz.cpp | sed 's/_fuzz\.cpp$//' | tr '\n' ' ')
target=${1:-}
if [ -z "$target" ] || [ ! -f "tests/fuzz/${target}_fuzz.cpp" ]; then
  echo "usage: scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options...]; targets: $targets" >&2
  exit 2
fi
shift
seconds=0
if [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi

source scripts/packages.sh
trafikon_install_packages
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "fuzz_$target"

keep=${TRAFIKON_FUZZ_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/trafikon-fuzz}/$target
mkdir -p "$keep/corpus"
keep=$(cd "$keep" && pwd)
options=()
[ "$seconds" -gt 0 ] && options+=(-max_total_time="$seconds")
# A whole game needs a few hundred bytes; much longer inputs only slow each run.
[ "$target" = whole_game ] && options+=(-max_len=1024)
echo "Corpus: $keep/corpus, failing inputs: $keep/found"
# From there, so that the logs of -jobs=N land beside the corpus too.
root=$PWD
cd "$keep"
exec "$root/tests/fuzz/run_fuzz.sh" "$root/build/fuzz/tests/fuzz/fuzz_$target" "$keep/found" "${options[@]}" "$@" \
  "$keep/corpus" "$root/tests/fuzz/corpus/$target"
