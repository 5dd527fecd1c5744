#!/usr/bin/env bash
# Plays the same seeded random games in SDL's invisible window on two builds
# of trafikon and compares the screenshots they end on, at scales 1 to 4. For
# changes that must not change what the window shows (compare-builds.sh checks
# the games themselves):
#   scripts/compare-screens.sh OLD_BINARY NEW_BINARY [GAMES]
# KEEP_DIR=DIR keeps the keys and both screenshots of each differing game in DIR/GAME.
set -euo pipefail
old=${1:?old binary}; new=${2:?new binary}; games=${3:-300}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Neither build reads the player's settings nor keeps its window's place in their home.
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
differ=0
for ((game = 1; game <= games; game++)); do
  # Games of every length end on every kind of screen: boxes, the open menu,
  # dialogs with typed amounts, names too long for a line.
  awk -v seed="$game" -v n=$(((game * 37) % 250 + 1)) 'BEGIN {
    srand(seed)
    split("action up down left right soft1 soft2 back 0 1 2 3 4 5 6 7 8 9 star hash", k, " ")
    for (i = 0; i < n; i++) {
      r = rand()
      if (r < 0.3) { print "action"; for (d = int(rand() * 8); d > 0; d--) print "down"; print "action" }
      else if (r < 0.4) print "text Zoë, " int(rand() * 100000)
      else if (r < 0.5) print "text Supercalifragilisticexpialidocious" int(rand() * 9)
      else print k[1 + int(rand() * length(k))]
    }
  }' > "$work/keys"
  scale=$((game % 4 + 1))
  for side in old new; do
    bin=$old; [ "$side" = new ] && bin=$new
    mkdir -p "$work/$side"; rm -rf "$work/$side"/*
    printf 'Old Timer,-900000000,Yes\n' > "$work/$side/Trafikon.dat"
    "$bin" --seed "$game" --keys "$work/keys" --delay 0 --scale "$scale" --data-dir "$work/$side" \
      --screenshot "$work/$side/screen.png" > /dev/null 2> "$work/$side/err" || true
    if [ ! -s "$work/$side/screen.png" ]; then
      echo "game $game: the $side build saved no screenshot: $(head -c 300 "$work/$side/err")" >&2
      exit 1
    fi
  done
  if ! cmp -s "$work/old/screen.png" "$work/new/screen.png"; then
    echo "game $game (scale $scale): the screens differ"; differ=$((differ + 1))
    if [ -n "${KEEP_DIR:-}" ]; then
      mkdir -p "$KEEP_DIR/$game"
      cp "$work/keys" "$KEEP_DIR/$game/"
      cp "$work/old/screen.png" "$KEEP_DIR/$game/old.png"; cp "$work/new/screen.png" "$KEEP_DIR/$game/new.png"
    fi
  fi
done
echo "$games games compared in the window: $differ differences"
[ "$differ" -eq 0 ]
