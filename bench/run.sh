#!/usr/bin/env bash
# Measures the game's window beside a bare SDL2 + SDL_ttf program (bench_floor):
# start-up to the first frame (offscreen and under Xvfb), scripted keys
# handled per second, peak memory, and CPU used while idle for 10 s under Xvfb.
#   bench/run.sh [BUILD_DIR]      (default: build/release, built first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ $# -eq 0 ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target trafikon bench_floor >/dev/null
fi
game=$build/trafikon
floor=$build/bench/bench_floor
runs=20
work=$(mktemp -d)
trap 'kill "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
: >"$work/empty.keys"

# Mean wall time of a command that shows its first frame and ends, in ms.
startup_ms() {
  local start end
  start=$(date +%s%N)
  for _ in $(seq $runs); do "$@" >/dev/null 2>&1; done
  end=$(date +%s%N)
  echo $(( (end - start) / runs / 1000000 ))
}
# Peak resident memory of a command, in MB.
peak_mb() {
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1 | awk '{ printf "%.1f", $1 / 1024 }'
}
# CPU time (user + system) a process has used so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

game_once=("$game" --data-dir "$work" --keys "$work/empty.keys" --scale 3)
floor_once=("$floor" --once)

echo "== start-up to the first frame (mean of $runs runs, ms)"
export SDL_AUDIODRIVER=dummy
printf '  offscreen   game %4s   floor %4s\n' \
  "$(SDL_VIDEODRIVER=offscreen startup_ms "${game_once[@]}")" "$(SDL_VIDEODRIVER=offscreen startup_ms "${floor_once[@]}")"

Xvfb :93 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
printf '  Xvfb        game %4s   floor %4s\n' \
  "$(DISPLAY=:93 startup_ms "${game_once[@]}")" "$(DISPLAY=:93 startup_ms "${floor_once[@]}")"

echo "== peak memory (MB)"
printf '  offscreen   game %5s   floor %5s\n' \
  "$(SDL_VIDEODRIVER=offscreen peak_mb "${game_once[@]}")" "$(SDL_VIDEODRIVER=offscreen peak_mb "${floor_once[@]}")"
printf '  Xvfb        game %5s   floor %5s\n' \
  "$(DISPLAY=:93 peak_mb "${game_once[@]}")" "$(DISPLAY=:93 peak_mb "${floor_once[@]}")"

echo "== scripted key events handled per second"
# The File menu opened and closed: each line two events, each a repaint.
presses=50000
for _ in $(seq $((presses / 2))); do printf 'soft2\nback\n'; done >"$work/menu.keys"
start=$(date +%s%N)
"$game" --headless --data-dir "$work" --keys "$work/menu.keys" >/dev/null
end=$(date +%s%N)
printf '  headless game %8s   (floor in a window, a redraw each: %s)\n' \
  $(( presses * 2 * 1000000000 / (end - start) )) "$(SDL_VIDEODRIVER=offscreen "$floor" --keys $presses)"

echo "== CPU used while idle for 10 s under Xvfb (ms)"
DISPLAY=:93 "$game" --data-dir "$work" --scale 3 >/dev/null 2>&1 &
game_pid=$!
DISPLAY=:93 "$floor" >/dev/null 2>&1 &
floor_pid=$!
sleep 2
game_before=$(cpu_ticks $game_pid)
floor_before=$(cpu_ticks $floor_pid)
sleep 10
tick=$(getconf CLK_TCK)
printf '  game %s   floor %s\n' $(( ($(cpu_ticks $game_pid) - game_before) * 1000 / tick )) \
  $(( ($(cpu_ticks $floor_pid) - floor_before) * 1000 / tick ))
kill $game_pid $floor_pid 2>/dev/null || true
