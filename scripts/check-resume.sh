#!/usr/bin/env bash
# Plays seeded random games straight through, and again cut at a line (the
# first run stopped there, as a closed window or a kill leaves it) and
# resumed from its journal; the state dump and score file must be the same,
# and the journal exported as a key script must replay to the same dump:
#   scripts/check-resume.sh [GAMES] [KEYS_PER_GAME]   (TRAFIKON=binary)
set -uo pipefail
cd "$(dirname "$0")/.."
T=${TRAFIKON:-build/release/trafikon}; games=${1:-100}; keys=${2:-600}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
same=0; differ=0; skipped=0; exportdiff=0
for ((game = 1; game <= games; game++)); do
  awk -v seed="$game" -v n="$keys" -v mute=1 -f scripts/random-keys.awk > "$work/keys"
  total=$(wc -l < "$work/keys"); cut=$(( (game * 7919) % total + 1 ))
  rm -rf "$work/a" "$work/b" "$work/c"; mkdir -p "$work/a" "$work/b" "$work/c"
  for d in a b; do printf 'Old Timer,-900000000,Yes\n' > "$work/$d/Trafikon.dat"; done
  "$T" --headless --seed "$game" --keys "$work/keys" --data-dir "$work/a" --dump-state "$work/a/state.json" >/dev/null 2>&1
  head -n "$cut" "$work/keys" > "$work/k1"
  "$T" --headless --journal --seed "$game" --keys "$work/k1" --data-dir "$work/b" >/dev/null 2>"$work/b/err1"
  # Only a game left open can be resumed.
  if [ "$(grep -E '^(begin|end)$' "$work/b/game.journal" | tail -1)" != begin ]; then skipped=$((skipped+1)); continue; fi
  { echo soft1; tail -n +"$((cut + 1))" "$work/keys"; } > "$work/k2"
  "$T" --headless --journal --keys "$work/k2" --data-dir "$work/b" --dump-state "$work/b/state.json" >/dev/null 2>"$work/b/err2"
  if cmp -s "$work/a/state.json" "$work/b/state.json" && cmp -s "$work/a/Trafikon.dat" "$work/b/Trafikon.dat"; then
    same=$((same+1))
  else
    differ=$((differ+1)); echo "game $game cut $cut: differs"; cat "$work/b/err1" "$work/b/err2" | head -3
  fi
  "$T" --headless --data-dir "$work/b" --export-replay "$work/export.keys" 2>/dev/null
  "$T" --headless --keys "$work/export.keys" --data-dir "$work/c" --dump-state "$work/c/state.json" >/dev/null 2>&1
  if ! cmp -s "$work/a/state.json" "$work/c/state.json"; then exportdiff=$((exportdiff+1)); echo "game $game: export differs"; fi
  [ -e "$work/c/Trafikon.dat" ] && echo "game $game: the replay wrote into its data folder"
done
echo "resumed: $same same, $differ differ, $skipped skipped (no game open at the cut); exports differing: $exportdiff"
[ "$differ" -eq 0 ] && [ "$exportdiff" -eq 0 ]
