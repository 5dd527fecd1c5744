#!/usr/bin/env bash
# Plays the whole-game replays of tests/replays (all, or the NAMEs given) on the
# current build and shows, as a diff, each expectation (NAME.dump.json,
# NAME.scores) the game no longer ends in. Nothing is written unless --write is
# given; then the expectations that differ are rewritten, and a new replay's are
# recorded. Use --write only when a change is meant to change how a game goes.
#   scripts/regenerate-replays.sh [--write] [NAME...]
set -euo pipefail
cd "$(dirname "$0")/.."
write=0
if [ "${1:-}" = --write ]; then write=1; shift; fi
case "${1:-}" in -*) echo "usage: $0 [--write] [NAME...]" >&2; exit 2 ;; esac

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for keys in tests/replays/*.keys; do names+=("$(basename "$keys" .keys)"); done
fi

cmake --preset release >/dev/null
cmake --build --preset release --target trafikon >/dev/null
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT

# Shows how the game's file differs from the expectation; with --write makes
# the expectation the game's file (or removes it when the game left none).
differs=0
compare() {
  local expected=$1 actual=$2
  local old=/dev/null new=/dev/null
  [ -e "$expected" ] && old=$expected
  [ -e "$actual" ] && new=$actual
  # An empty file is not the same as none.
  if [ "$old" = "$new" ] || { [ "$old" != /dev/null ] && [ "$new" != /dev/null ] && cmp -s "$old" "$new"; }; then
    return
  fi
  differs=$((differs + 1))
  [ "$old" = /dev/null ] && echo "$expected: none recorded yet"
  [ "$new" = /dev/null ] && echo "$expected: the game now leaves none"
  diff -u --label "$expected" --label "$expected (as the game ends now)" "$old" "$new" || true
  if [ "$write" -eq 1 ]; then
    if [ "$new" = /dev/null ]; then rm -- "$expected"; else cp -- "$new" "$expected"; fi
  fi
}

failed=0  # replays that could not be played
for name in "${names[@]}"; do
  base=tests/replays/$name
  if [ ! -f "$base.keys" ]; then
    echo "$0: no replay $base.keys" >&2; failed=$((failed + 1)); continue
  fi
  data=$work/$name
  mkdir -p "$data"
  [ -f "$base.start.scores" ] && cp -- "$base.start.scores" "$data/Trafikon.dat"
  set +e
  build/release/trafikon --headless --keys "$base.keys" --data-dir "$data" --dump-state "$data/state.json" \
    </dev/null >/dev/null 2>"$data/err"
  code=$?
  set -e
  if [ "$code" -ne 0 ] || [ -s "$data/err" ]; then
    echo "$0: $name ended with exit code $code; nothing of it is compared or written:" >&2
    cat "$data/err" >&2; failed=$((failed + 1)); continue
  fi
  compare "$base.dump.json" "$data/state.json"
  compare "$base.scores" "$data/Trafikon.dat"
done

summary="${#names[@]} replays"
[ "$failed" -gt 0 ] && summary+=", $failed not played"
if [ "$differs" -eq 0 ]; then
  echo "$summary: every expectation of those played holds"
elif [ "$write" -eq 1 ]; then
  echo "$summary: $differs expectations rewritten; read the diff before committing it"
else
  echo "$summary: $differs expectations differ; nothing written (--write rewrites them)"
fi
[ "$failed" -eq 0 ] && { [ "$differs" -eq 0 ] || [ "$write" -eq 1 ]; }
