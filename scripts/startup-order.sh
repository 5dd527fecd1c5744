#!/usr/bin/env bash
# Writes cmake/startup_order.txt, the order the linker lays our functions out
# in: first those an empty headless run executes, then those a whole scripted
# 30-day game adds, so that a start-up touches few pages of the program.
#   scripts/startup-order.sh [TRAFIKON]   (default build/release/trafikon)
# A developer's tool, run by hand after code moves a lot: it needs valgrind
# (callgrind), which neither the build nor the tests need. A name the build
# no longer has is ignored by the linker, so a stale list costs only pages.
set -euo pipefail
cd "$(dirname "$0")/.."
T=${1:-build/release/trafikon}
out=cmake/startup_order.txt
command -v valgrind >/dev/null || { echo "startup-order.sh: needs valgrind (apt-get install valgrind)" >&2; exit 1; }
[ -x "$T" ] || { echo "startup-order.sh: no program at $T (build the release preset first)" >&2; exit 1; }
T=$(realpath "$T")
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/data" "$work/data30" "$work/run"
chmod 700 "$work/run"
: >"$work/empty.keys"
cp tests/replays/thirty_days.start.scores "$work/data30/Trafikon.dat"
nm "$T" >"$work/symbols"

# The mangled names of the functions of our program a run executes, sorted.
executed() {  # NAME ARGUMENTS...
  local name=$1
  shift
  # The folders a desktop session names, as bench/run.sh names them too.
  HOME=$work/home XDG_CONFIG_HOME=$work/home XDG_DATA_HOME=$work/home XDG_CACHE_HOME=$work/home \
    XDG_STATE_HOME=$work/home XDG_RUNTIME_DIR=$work/run valgrind --tool=callgrind --demangle=no --compress-strings=no --compress-pos=no \
    --callgrind-out-file="$work/$name.out" "$T" --headless "$@" >/dev/null 2>"$work/$name.err" ||
    { cat "$work/$name.err" >&2; exit 1; }
  # Each function that runs has a cost of its own, under "fn=", in the object
  # "ob=" last named, a recursive call's with "'DEPTH" after its name. The
  # start files' local functions show as addresses, named again from the
  # program's symbols; the entry, _start, is always in.
  {
    echo _start
    awk -v program="$T" '/^ob=/ { ours = substr($0, 4) == program } /^fn=/ && ours { print substr($0, 4) }' \
      "$work/$name.out" | while read -r fn; do
      case $fn in
        0x*) awk -v at="$(printf '%016x' "$fn")" '$1 == at && $2 ~ /^[tTwW]$/ { print $3 }' "$work/symbols" ;;
        *) echo "${fn%\'[0-9]*}" ;;
      esac
    done
  } | grep -E '^[A-Za-z_][A-Za-z0-9_.$]*$' | LC_ALL=C sort -u
}
executed start --data-dir "$work/data" --keys "$work/empty.keys" >"$work/start"
executed game --data-dir "$work/data30" --keys tests/replays/thirty_days.keys >"$work/game"
{
  cat "$work/start"
  LC_ALL=C comm -13 "$work/start" "$work/game"
} >"$out"
echo "startup-order.sh: $(wc -l <"$work/start") functions at the start, $(LC_ALL=C comm -13 "$work/start" "$work/game" | wc -l) more in a 30-day game: $out"
