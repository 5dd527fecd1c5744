#!/usr/bin/env bash
# Plays the same seeded random games on two builds of trafikon and reports any
# difference in the trace, the state dump or the score file. For changes that
# must not change how a game goes:
#   scripts/compare-builds.sh OLD_BINARY NEW_BINARY [GAMES] [KEYS_PER_GAME]
# KEEP_DIR=DIR keeps each game's keys and the new build's files in DIR/GAME.
set -euo pipefail
old=${1:?old binary}; new=${2:?new binary}; games=${3:-300}; keys=${4:-400}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
differ=0
for ((game = 1; game <= games; game++)); do
  # Mostly trips and trades, so that games run their thirty days, with stray
  # keys between them and now and then a text with commas, blanks and letters
  # outside ASCII.
  awk -v seed="$game" -v n="$keys" 'BEGIN {
    srand(seed)
    split("action up down left right soft1 soft2 back 0 1 2 3 4 5 6 7 8 9 star hash", k, " ")
    for (i = 0; i < n; ) {
      r = rand()
      if (r < 0.35) {                      # a trip: Jet, a district, go
        print "action"; for (d = int(rand() * 8); d > 0; d--) print "down"; print "action"; i += 3
      } else if (r < 0.55) {               # the market: pick rows, trade an amount, leave
        print "up"; for (d = int(rand() * 4); d > 0; d--) print "down"
        print (rand() < 0.5 ? "action" : "soft1"); print "text " int(rand() * 50); print "action"; print "back"; i += 6
      } else if (r < 0.6) {
        print "text Zoë, " int(rand() * 100000); i++
      } else {
        print k[1 + int(rand() * length(k))]; i++
      }
    }
  }' > "$work/keys"
  for side in old new; do
    bin=$old; [ "$side" = new ] && bin=$new
    mkdir -p "$work/$side"; rm -rf "$work/$side"/*
    printf 'Old Timer,-900000000,Yes\n' > "$work/$side/Trafikon.dat"
    set +e
    "$bin" --headless --seed "$game" --keys "$work/keys" --trace --data-dir "$work/$side" \
      --dump-state "$work/$side/state.json" > "$work/$side/trace" 2> "$work/$side/err"
    echo "exit $?" >> "$work/$side/err"
    set -e
  done
  if [ -n "${KEEP_DIR:-}" ]; then mkdir -p "$KEEP_DIR/$game"; cp "$work/keys" "$work/new"/* "$KEEP_DIR/$game/"; fi
  for f in trace state.json Trafikon.dat err; do
    if ! cmp -s "$work/old/$f" "$work/new/$f"; then
      echo "game $game: $f differs"; differ=$((differ + 1))
      diff <(head -c 20000 "$work/old/$f") <(head -c 20000 "$work/new/$f") | head -20 || true
    fi
  done
done
echo "$games games of $keys keys compared: $differ differences"
[ "$differ" -eq 0 ]
