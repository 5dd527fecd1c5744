#!/usr/bin/env bash
# Plays the same seeded random games on two builds of trafikon and reports any
# difference in the trace, the state dump or the score file, each game played
# twice: with the trace, and without (when nothing reads the screen, so that
# nothing is painted). For changes that must not change how a game goes:
#   scripts/compare-builds.sh OLD_BINARY NEW_BINARY [GAMES] [KEYS_PER_GAME]
# KEEP_DIR=DIR keeps each game's keys and the new build's files in DIR/GAME.
set -euo pipefail
old=${1:?old binary}; new=${2:?new binary}; games=${3:-300}; keys=${4:-400}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
differ=0
for ((game = 1; game <= games; game++)); do
  awk -v seed="$game" -v n="$keys" -f "$(dirname "$0")/random-keys.awk" > "$work/keys"
  for side in old new; do
    bin=$old; [ "$side" = new ] && bin=$new
    mkdir -p "$work/$side"; rm -rf "$work/$side"/*
    for run in traced plain; do
      printf 'Old Timer,-900000000,Yes\n' > "$work/$side/Trafikon.dat"
      trace=(--trace); [ "$run" = plain ] && trace=()
      set +e
      "$bin" --headless --seed "$game" --keys "$work/keys" "${trace[@]}" --data-dir "$work/$side" \
        --dump-state "$work/$side/state.json" > "$work/$side/$run.trace" 2> "$work/$side/err"
      echo "exit $?" >> "$work/$side/err"
      set -e
      for f in state.json Trafikon.dat err; do mv "$work/$side/$f" "$work/$side/$run.$f" 2>/dev/null || true; done
    done
  done
  if [ -n "${KEEP_DIR:-}" ]; then mkdir -p "$KEEP_DIR/$game"; cp "$work/keys" "$work/new"/* "$KEEP_DIR/$game/"; fi
  for f in traced.trace traced.state.json traced.Trafikon.dat traced.err plain.trace plain.state.json plain.Trafikon.dat \
    plain.err; do
    if ! cmp -s "$work/old/$f" "$work/new/$f"; then
      echo "game $game: $f differs"; differ=$((differ + 1))
      diff <(head -c 20000 "$work/old/$f") <(head -c 20000 "$work/new/$f") | head -20 || true
    fi
  done
done
echo "$games games of $keys keys compared: $differ differences"
[ "$differ" -eq 0 ]
