#!/usr/bin/env bash
# Measures the game like for like and says whether each speed goal holds.
#   bench/run.sh [--quick|--smoke] [--rounds N] [--reference OLD_TRAFIKON] [BUILD_DIR]
# BUILD_DIR defaults to build/release, configured and built first. --quick
# takes 5 rounds, scripts up to 100,000 lines and 3 s of idling (under a
# minute); a full run takes 15 rounds (at least 15 with --rounds) and a few
# minutes. --reference also runs an older trafikon beside ours on the same
# headless measurements, for the figures only. --smoke (the tests' check
# that this script still works) takes one round of the smallest of
# everything and ends with 0 whatever the goals say. The exit code is
# otherwise 1 when a goal fails.
#
# Every round runs each pair at once, ours and then its reference: the game
# headless against the same game headless for scripts, start-up against
# bench_nothing (a C++ program that does nothing), the window under Xvfb
# against bench_floor (a bare SDL2 + SDL_ttf program that draws in a window
# too); a repaint is the median of bench_repaint's (the main screen drawn
# again) beside the floor's redraw. Figures are medians with their spread (min-max) over the rounds.
# Commands run through bench_measure: wall time from the monotonic clock,
# peak memory and wake-ups (voluntary context switches) from wait4; idle CPU
# from the scheduler's nanosecond counters in /proc/PID/task/*/schedstat.
#
# Headless scripts: "still" moves on the main screen of a game and opens
# nothing, "screens" opens and closes the finance screen, the market and the
# File menu. Events are key presses and releases (two a line); µs per event
# leave out the start-up (the same round's run of the game's start alone). A
# run under 50 ms is run five times a round and the round keeps its median, as
# one run that short is mostly the machine's noise. A run that takes over 8 s
# is not repeated; one over 30 s (20 s when quick) is stopped and its goal
# fails.
#
# The journal: the same headless scripts without and with --journal, in a
# data folder on a real disk and on tmpfs, and what writing it by system calls
# would cost (bench_append); its goal is judged against a key event in the window.
#
# Everything runs with a fresh HOME and XDG folders in a temporary folder, and
# the script checks that nothing of trafikon appeared in the real home folder.
# It needs Xvfb (package xvfb) for the window; without it the window's goals
# are SKIP.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=15
quick=0
smoke=0
reference=""
build=""
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=1; rounds=5 ;;
    --smoke) smoke=1; quick=1; rounds=1 ;;
    --rounds) rounds=${2:?--rounds needs a number}; shift ;;
    --reference) reference=$(realpath "${2:?--reference needs a program}"); shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    -*) echo "bench/run.sh: unknown option $1 (try --help)" >&2; exit 2 ;;
    *) build=$1 ;;
  esac
  shift
done
if [ "$quick" -eq 0 ] && [ "$rounds" -lt 15 ]; then
  echo "bench/run.sh: a full run takes at least 15 rounds (or use --quick)" >&2
  exit 2
fi
if [ -z "$build" ]; then
  build=build/release
  cmake --preset release >/dev/null
  cmake --build --preset release --target trafikon bench_floor bench_nothing bench_measure bench_repaint >/dev/null
fi
build=$(realpath "$build")
game=$build/trafikon
floor=$build/bench/bench_floor
nothing=$build/bench/bench_nothing
measure=$build/bench/bench_measure
repaint=$build/bench/bench_repaint
for program in "$game" "$floor" "$nothing" "$measure" "$repaint"; do
  [ -x "$program" ] || { echo "bench/run.sh: $program is missing; build the targets trafikon and bench_*" >&2; exit 1; }
done

if [ "$smoke" -eq 1 ]; then sizes=(1000); limit=20; idle_s=0.5; window_lines=20
elif [ "$quick" -eq 1 ]; then sizes=(1000 10000 100000); limit=20; idle_s=3; window_lines=500
else sizes=(1000 10000 100000 1000000); limit=30; idle_s=10; window_lines=2000; fi
repeat_below_ns=8000000000

work=$(mktemp -d)
real_home=${HOME:-}
xvfb_pid=""
idle_pids=()
cleanup() {
  for pid in "${idle_pids[@]}" $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache \
  XDG_DATA_HOME=$work/home/.local/share XDG_STATE_HOME=$work/home/.local/state XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/samples" "$work/data"
chmod 700 "$XDG_RUNTIME_DIR"
touch "$work/started"
export SDL_AUDIODRIVER=dummy

# --- the scripts ---------------------------------------------------------
# A game started in the Bronx (seed 7: no question on arrival), then lines.
start_game='soft2\naction\ndown\naction\nback\n'
make_script() {  # KIND LINES FILE
  local kind=$1 lines=$2 file=$3
  {
    printf "$start_game"
    if [ "$kind" = still ]; then
      awk -v n="$lines" 'BEGIN { for (i = 0; i < n; i++) print (i % 2 ? "up" : "down") }'
    else
      awk -v n="$lines" 'BEGIN { split("right soft1 up soft1 soft2 back", k, " ")
        for (i = 0; i < n; i++) print k[1 + i % 6] }'
    fi
  } >"$file"
}
: >"$work/empty.keys"
printf "$start_game" >"$work/start.keys"
for kind in still screens; do
  for lines in "${sizes[@]}"; do make_script "$kind" "$lines" "$work/$kind-$lines.keys"; done
done
for _ in $(seq $((window_lines / 2))); do printf 'soft2\nback\n'; done >"$work/window.keys"

# --- measuring -------------------------------------------------------------
# One run: NAME FIELD COMMAND...; appends wall ns, peak KB, switches to
# samples/NAME. Returns 1 after a time-out (recorded as TIMEOUT).
run() {
  local name=$1 out
  shift
  if ! out=$("$measure" --limit "$limit" "$@" 2>>"$work/stderr-$name"); then
    if [ "$out" = TIMEOUT ]; then echo TIMEOUT >>"$work/samples/$name"; return 1; fi
    echo "bench/run.sh: $name failed: $*" >&2
    cat "$work/stderr-$name" >&2
    exit 1
  fi
  echo "$out" >>"$work/samples/$name"
}
# One round's sample of NAME, as run takes it; a run so short that one run is
# mostly the machine's noise (under 50 ms the round before) is run five
# times, and the round keeps the median.
sample() {  # NAME COMMAND...
  local name=$1 file=$work/samples/$1 repeats=1 i
  shift
  if [ -s "$file" ] && ! grep -q TIMEOUT "$file" && [ "$(tail -1 "$file" | cut -d' ' -f1)" -lt 50000000 ]; then
    repeats=5
  fi
  rm -f "$work/samples/$name.try"
  for ((i = 0; i < repeats; i++)); do
    if ! run "$name.try" "$@"; then
      echo TIMEOUT >>"$file"
      rm -f "$work/samples/$name.try"
      return 1
    fi
  done
  sort -n "$work/samples/$name.try" | awk '{ line[NR] = $0 } END { print line[int((NR + 1) / 2)] }' >>"$file"
  rm -f "$work/samples/$name.try"
}
# Whether NAME is measured again this round (not after a time-out or one slow run).
again() {
  local file=$work/samples/$1
  [ ! -s "$file" ] && return 0
  ! grep -q TIMEOUT "$file" && [ "$(head -1 "$file" | cut -d' ' -f1)" -lt "$repeat_below_ns" ]
}
headless() {  # NAME PROGRAM KEYS [OPTIONS...]
  local name=$1 program=$2 keys=$3
  shift 3
  again "$name" || return 0
  sample "$name" "$program" --headless --seed 7 --data-dir "$work/data" --keys "$keys" "$@" || true
}
thirty_days() {  # NAME PROGRAM
  cp tests/replays/thirty_days.start.scores "$work/data30/Trafikon.dat"
  run "$1" "$2" --headless --data-dir "$work/data30" --keys tests/replays/thirty_days.keys
}
mkdir -p "$work/data30"

# Numbers on standard input: "median min max" ("- - -" for none).
spread() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) { print "- - -"; exit }
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR] }'
}
# Column F (1 wall ns, 2 peak KB, 3 switches) of NAME: "median min max".
stats() { grep -v TIMEOUT "$work/samples/$1" | awk -v f="$2" '{ print $f }' | spread; }
# µs per event of NAME less the same round's run of START, per round.
per_event() {  # NAME START EVENTS
  paste -d' ' "$work/samples/$1" "$work/samples/$2" |
    awk -v e="$3" '$1 != "TIMEOUT" && NF >= 4 { print ($1 - $4) / 1000 / e }' | spread
}
timed_out() { grep -q TIMEOUT "$work/samples/$1" 2>/dev/null; }
runs_of() { grep -vc TIMEOUT "$work/samples/$1" || true; }

# --- the window ------------------------------------------------------------
display=""
if command -v Xvfb >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] && display=:$(head -1 "$work/display")
fi
# Headless runs take no notice of it.
[ -n "$display" ] && export DISPLAY=$display
# Without the handset's frame the window is the floor's size; the frame, as a
# player has it by default, is measured too, for the figures only.
window_game=("$game" --seed 7 --data-dir "$work/data" --scale 3 --no-frame)
framed_game=("$game" --seed 7 --data-dir "$work/data" --scale 3)

echo "bench/run.sh: $rounds rounds; ours: $game${reference:+; reference: $reference}" >&2
# Warm-up, not counted: the font caches of the temporary home, the page cache.
"$game" --headless --data-dir "$work/data" --keys "$work/empty.keys" >/dev/null
if [ -n "$display" ]; then
  "${window_game[@]}" --keys "$work/empty.keys" >/dev/null 2>&1 || true
  "$floor" --once >/dev/null 2>&1 || true
fi

for round in $(seq "$rounds"); do
  printf '  round %d/%d\r' "$round" "$rounds" >&2
  # Start-ups are short and the machine may be busy: five pairs a round.
  for _ in 1 2 3 4 5; do
    run start.ours "$game" --headless --data-dir "$work/data" --keys "$work/empty.keys"
    run start.nothing "$nothing"
    [ -n "$reference" ] && run start.reference "$reference" --headless --data-dir "$work/data" --keys "$work/empty.keys"
  done
  sample base.ours "$game" --headless --seed 7 --data-dir "$work/data" --keys "$work/start.keys"
  [ -n "$reference" ] &&
    sample base.reference "$reference" --headless --seed 7 --data-dir "$work/data" --keys "$work/start.keys"
  thirty_days game30.ours "$game"
  [ -n "$reference" ] && thirty_days game30.reference "$reference"
  for kind in still screens; do
    for lines in "${sizes[@]}"; do
      headless "$kind-$lines.ours" "$game" "$work/$kind-$lines.keys"
      [ -n "$reference" ] && headless "$kind-$lines.reference" "$reference" "$work/$kind-$lines.keys"
    done
  done
  if [ -n "$display" ]; then
    run wstart.ours "${window_game[@]}" --keys "$work/empty.keys"
    run wstart.floor "$floor" --once
    run wkeys.ours "${window_game[@]}" --keys "$work/window.keys" --delay 0
    run wkeys.floor "$floor" --keys "$window_lines"
    "$repaint" --scale 3 --repaints 200 | awk '/^repaint_us/ { print $3 * 1000 }' >>"$work/samples/repaint.ours"
    "$floor" --redraws 200 >>"$work/samples/repaint.floor"
    run wstart.framed "${framed_game[@]}" --keys "$work/empty.keys"
    "$repaint" --scale 3 --frame --repaints 200 | awk '/^repaint_us/ { print $3 * 1000 }' \
      >>"$work/samples/repaint.framed"
  fi
done
echo >&2

# Idle: both in a window at once, left alone for a while after starting.
if [ -n "$display" ]; then
  "${window_game[@]}" >/dev/null 2>&1 &
  idle_pids+=($!)
  "$floor" >/dev/null 2>&1 &
  idle_pids+=($!)
  [ "$smoke" -eq 1 ] && sleep 0.5 || sleep 2
  "$measure" --idle "$idle_s" "${idle_pids[0]}" >"$work/idle.ours" &
  watcher=$!
  "$measure" --idle "$idle_s" "${idle_pids[1]}" >"$work/idle.floor"
  wait "$watcher"
  kill "${idle_pids[@]}" 2>/dev/null || true
fi

# --- the report ------------------------------------------------------------
verdicts=()
goal() { verdicts+=("$(printf '%-4s  %s' "$1" "$2")"); }  # PASS|FAIL|SKIP TEXT
ms() { awk -v n="$1" 'BEGIN { if (n == "-") print "-"; else printf "%.2f", n / 1e6 }'; }
mb() { awk -v n="$1" 'BEGIN { if (n == "-") print "-"; else printf "%.1f", n / 1024 }'; }
spread_ms() { read -r m lo hi <<<"$1"; printf '%s (%s-%s)' "$(ms "$m")" "$(ms "$lo")" "$(ms "$hi")"; }
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'
}
within() { awk -v r="$1" -v l="$2" 'BEGIN { exit !(r != "-" && r <= l) }'; }

echo "== headless start-up, empty script ($rounds rounds of 5 pairs; median (min-max))"
read -r start_ns _ <<<"$(stats start.ours 1)"
read -r nothing_ns _ <<<"$(stats start.nothing 1)"
read -r start_kb _ <<<"$(stats start.ours 2)"
read -r nothing_kb _ <<<"$(stats start.nothing 2)"
printf '  time ms     ours %-22s nothing %-22s ratio %s\n' "$(spread_ms "$(stats start.ours 1)")" \
  "$(spread_ms "$(stats start.nothing 1)")" "$(ratio "$start_ns" "$nothing_ns")"
printf '  peak MB     ours %-22s nothing %-22s ratio %s\n' "$(mb "$start_kb")" "$(mb "$nothing_kb")" \
  "$(ratio "$start_kb" "$nothing_kb")"
if [ -n "$reference" ]; then
  read -r ref_kb _ <<<"$(stats start.reference 2)"
  printf '  reference   time ms %s, peak MB %s\n' "$(spread_ms "$(stats start.reference 1)")" "$(mb "$ref_kb")"
fi
r=$(ratio "$start_ns" "$nothing_ns")
within "$r" 2 && v=PASS || v=FAIL
goal $v "headless start-up time within 2x a C++ program that does nothing: ${r}x"
r=$(ratio "$start_kb" "$nothing_kb")
within "$r" 2 && v=PASS || v=FAIL
goal $v "headless start-up memory within 2x a C++ program that does nothing: ${r}x"

echo "== a whole scripted 30-day game, start to exit (tests/replays/thirty_days.keys)"
read -r g30 _ <<<"$(stats game30.ours 1)"
printf '  time ms     ours %-22s' "$(spread_ms "$(stats game30.ours 1)")"
[ -n "$reference" ] && printf ' reference %s' "$(spread_ms "$(stats game30.reference 1)")"
echo
within "$(ratio "$g30" 5000000)" 1 && v=PASS || v=FAIL
goal $v "a whole 30-day game under 5 ms: $(ms "$g30") ms"

echo "== headless scripts: µs per event, events/s, peak MB (start-up left out; events = 2 a line)"
printf '  %-8s %8s  %-24s %11s %8s' script lines "ours µs/event" "events/s" "peak MB"
[ -n "$reference" ] && printf '  %-24s %8s' "reference µs/event" "peak MB"
echo
slowest=""
slowest_rate=""
flat_fail=""
memory_fail=""
for kind in still screens; do
  previous=""
  for lines in "${sizes[@]}"; do
    name=$kind-$lines
    events=$((lines * 2))
    if timed_out "$name.ours"; then
      printf '  %-8s %8s  did not finish in %s s\n' "$kind" "$lines" "$limit"
      slowest="$kind $lines: did not finish"; slowest_rate=0; flat_fail+=" $kind (did not finish at $lines)"
      continue
    fi
    read -r us lo hi <<<"$(per_event "$name.ours" base.ours "$events")"
    read -r kb _ <<<"$(stats "$name.ours" 2)"
    rate=$(awk -v u="$us" 'BEGIN { printf "%.0f", (u > 0 ? 1e6 / u : 1e12) }')
    printf '  %-8s %8s  %-24s %11s %8s' "$kind" "$lines" \
      "$(printf '%.3f (%.3f-%.3f) x%s' "$us" "$lo" "$hi" "$(runs_of "$name.ours")")" \
      "$rate" "$(mb "$kb")"
    if [ -n "$reference" ]; then
      if timed_out "$name.reference"; then printf '  did not finish in %s s' "$limit"
      else
        read -r rus _ <<<"$(per_event "$name.reference" base.reference "$events")"
        read -r rkb _ <<<"$(stats "$name.reference" 2)"
        printf '  %-24s %8s' "$(printf '%.3f x%s' "$rus" "$(runs_of "$name.reference")")" "$(mb "$rkb")"
      fi
    fi
    echo
    if [ -z "$slowest_rate" ] || [ "$rate" -lt "$slowest_rate" ]; then
      slowest_rate=$rate
      slowest="$kind $lines: $rate"
    fi
    # Growth: over a fifth more per event than the size before fails.
    if [ -n "$previous" ] && ! within "$(ratio "$us" "$previous")" 1.2; then
      flat_fail+=" $kind ($(ratio "$us" "$previous")x from $((lines / 10)) to $lines lines)"
    fi
    previous=$us
    if [ "$lines" -eq 1000000 ] && ! within "$(ratio "$kb" 8192)" 1; then memory_fail+=" $kind $(mb "$kb") MB"; fi
  done
done
[ "$slowest_rate" -ge 500000 ] && v=PASS || v=FAIL
goal $v "headless at least 500,000 events/s, every script and size (slowest: $slowest)"
[ -z "$flat_fail" ] && v=PASS || v=FAIL
goal $v "headless µs per event flat, ${sizes[0]} to ${sizes[-1]} lines (at most 1.2x a step)${flat_fail:+:}$flat_fail"
if [ "${sizes[-1]}" -eq 1000000 ]; then
  [ -z "$memory_fail" ] && v=PASS || v=FAIL
  goal $v "headless peak memory under 8 MB for a million lines${memory_fail:+:$memory_fail}"
else
  goal SKIP "headless peak memory under 8 MB for a million lines (not run with --quick)"
fi

echo "== the window under Xvfb, scale 3, --no-frame: the floor's size ($rounds rounds)"
if [ -z "$display" ]; then
  echo "  no Xvfb: not measured"
  for g in "window start-up within 1.1x the bare SDL floor" "window peak memory within 1.1x the bare SDL floor" \
    "repaint within 1.5x the floor's redraw" "idle: no wake-up the game causes"; do goal SKIP "$g (no Xvfb)"; done
else
  read -r ws _ <<<"$(stats wstart.ours 1)"
  read -r fs _ <<<"$(stats wstart.floor 1)"
  read -r wk _ <<<"$(stats wstart.ours 2)"
  read -r fk _ <<<"$(stats wstart.floor 2)"
  printf '  start-up to the first frame, ms   ours %-22s floor %-22s ratio %s\n' \
    "$(spread_ms "$(stats wstart.ours 1)")" "$(spread_ms "$(stats wstart.floor 1)")" "$(ratio "$ws" "$fs")"
  printf '  peak memory, MB                   ours %-22s floor %-22s ratio %s\n' \
    "$(mb "$wk")" "$(mb "$fk")" "$(ratio "$wk" "$fk")"
  r=$(ratio "$ws" "$fs"); within "$r" 1.1 && v=PASS || v=FAIL
  goal $v "window start-up within 1.1x the bare SDL floor: ${r}x"
  r=$(ratio "$wk" "$fk"); within "$r" 1.1 && v=PASS || v=FAIL
  goal $v "window peak memory within 1.1x the bare SDL floor: ${r}x"
  # Keys: the run with the script less the same round's start-up, both sides.
  keys_rate() {  # NAME START EVENTS
    local m lo hi
    read -r m lo hi <<<"$(paste -d' ' "$work/samples/$1" "$work/samples/$2" |
      awk -v e="$3" '{ print e * 1e9 / ($1 - $4) }' | spread)"
    printf '%.0f (%.0f-%.0f)' "$m" "$lo" "$hi"
  }
  printf '  key events handled per second     ours %-22s floor %s\n' \
    "$(keys_rate wkeys.ours wstart.ours $((window_lines * 2)))" \
    "$(keys_rate wkeys.floor wstart.floor $((window_lines * 2)))"
  read -r rp _ <<<"$(stats repaint.ours 1)"
  read -r fr _ <<<"$(stats repaint.floor 1)"
  printf '  one repaint, ms                   ours %-22s floor %-22s ratio %s\n' \
    "$(spread_ms "$(stats repaint.ours 1)")" "$(spread_ms "$(stats repaint.floor 1)")" "$(ratio "$rp" "$fr")"
  read -r wfk _ <<<"$(stats wstart.framed 2)"
  printf '  with the frame (the default)      start-up ms %s, peak MB %s, repaint ms %s\n' \
    "$(spread_ms "$(stats wstart.framed 1)")" "$(mb "$wfk")" "$(spread_ms "$(stats repaint.framed 1)")"
  r=$(ratio "$rp" "$fr"); within "$r" 1.5 && v=PASS || v=FAIL
  goal $v "repaint within 1.5x the floor's redraw: ${r}x"
  read -r game_cpu game_wakes <"$work/idle.ours"
  read -r floor_cpu floor_wakes <"$work/idle.floor"
  printf '  idle for %s s: CPU ms, wake-ups   ours %.3f, %s   floor %.3f, %s\n' "$idle_s" \
    "$(ms "$game_cpu")" "$game_wakes" "$(ms "$floor_cpu")" "$floor_wakes"
  [ "$game_wakes" -le "$floor_wakes" ] && v=PASS || v=FAIL
  goal $v "idle: no wake-up the game causes (ours $game_wakes, the floor $floor_wakes in $idle_s s)"
fi

# --- the journal -------------------------------------------------------------
# What keeping the game's journal (--journal, as every window game without a
# key script does) costs an event: the headless scripts with it beside the
# same without, in interleaved pairs, in a data folder on a real disk and in
# one on tmpfs when there is one. Every journaled run starts without a journal
# (one left over would be read first and asked about). Beside them,
# bench_append times what writing by system calls would cost a line: a
# write(2) each, 4 KiB at a time, and each made durable with fdatasync(2).
# Goal: the journal adds at most 2% to what a key event costs the window (this
# run's figure above), on the real disk. A player's keys reach the journal
# only there, and 2% is below the spread of the window's own figures: a
# player cannot tell. Headless the share is far bigger, as an event costs
# so little there; it is shown, not judged.
if [ "$smoke" -eq 1 ]; then journal_lines=1000; elif [ "$quick" -eq 1 ]; then journal_lines=10000
else journal_lines=100000; fi
journal_events=$((journal_lines * 2))
append=$build/bench/bench_append
[ -x "$append" ] || cmake --build "$build" --target bench_append >/dev/null 2>&1 || true
fs_of() { df --output=fstype "$1" 2>/dev/null | tail -1 | grep . || echo unknown; }
journal_places=()
declare -A journal_dir=()
for candidate in "$work" "$build"; do
  case $(fs_of "$candidate") in tmpfs|ramfs|unknown) ;; *)
    journal_dir[disk]=$(mktemp -d -p "$candidate" trafikon-bench-journal.XXXXXX); journal_places+=(disk); break ;;
  esac
done
if [ "$(fs_of /dev/shm)" = tmpfs ]; then
  journal_dir[tmpfs]=$(mktemp -d -p /dev/shm trafikon-bench-journal.XXXXXX); journal_places+=(tmpfs)
fi
trap 'rm -rf "${journal_dir[@]}"; cleanup' EXIT
for kind in still screens; do make_script "$kind" "$journal_lines" "$work/journal-$kind.keys"; done
journaled() {  # NAME PLACE KEYS [--journal]
  local dir=${journal_dir[$2]}
  rm -f "$dir"/*.journal
  sample "$1" "$game" --headless --seed 7 --data-dir "$dir" --keys "$3" "${@:4}" || true
}
for round in $(seq "$rounds"); do
  printf '  journal round %d/%d\r' "$round" "$rounds" >&2
  for place in "${journal_places[@]}"; do
    journaled "jbase.$place.plain" "$place" "$work/start.keys"
    journaled "jbase.$place.journal" "$place" "$work/start.keys" --journal
    for kind in still screens; do
      journaled "j.$kind.$place.plain" "$place" "$work/journal-$kind.keys"
      journaled "j.$kind.$place.journal" "$place" "$work/journal-$kind.keys" --journal
    done
    if [ -x "$append" ]; then
      "$append" "${journal_dir[$place]}/append" "$journal_events" >"$work/append"
      awk '/^write_ns/ { print $2 }' "$work/append" >>"$work/samples/jwrite.$place"
      awk '/^buffered_ns/ { print $2 }' "$work/append" >>"$work/samples/jbuffered.$place"
      awk '/^synced_ns/ { print $2 }' "$work/append" >>"$work/samples/jsynced.$place"
    fi
  done
done
echo >&2
# A key event in the window, µs: the run with keys less the same round's start-up.
window_us=-
if [ -n "$display" ]; then
  read -r window_us _ <<<"$(paste -d' ' "$work/samples/wkeys.ours" "$work/samples/wstart.ours" |
    awk -v e=$((window_lines * 2)) '{ print ($1 - $4) / 1000 / e }' | spread)"
fi
us2() { awk -v n="$1" 'BEGIN { if (n == "-") print "-"; else printf "%.3f", n }'; }
echo "== the journal: headless µs per event, $journal_lines lines, without and with --journal ($rounds rounds)"
printf '  %-8s %-14s %-24s %-24s %9s %6s\n' script folder "without µs/event" "with µs/event" "added µs" share
journal_verdict=""
journal_shares=""
for place in "${journal_places[@]}"; do
  label="$place ($(fs_of "${journal_dir[$place]}"))"
  for kind in still screens; do
    read -r plain plo phi <<<"$(per_event "j.$kind.$place.plain" "jbase.$place.plain" "$journal_events")"
    read -r with wlo whi <<<"$(per_event "j.$kind.$place.journal" "jbase.$place.journal" "$journal_events")"
    added=$(awk -v a="$with" -v b="$plain" 'BEGIN { printf "%.3f", a - b }')
    printf '  %-8s %-14s %-24s %-24s %9s %5.0f%%\n' "$kind" "$label" \
      "$(printf '%.3f (%.3f-%.3f)' "$plain" "$plo" "$phi")" "$(printf '%.3f (%.3f-%.3f)' "$with" "$wlo" "$whi")" \
      "$added" "$(awk -v a="$added" -v b="$plain" 'BEGIN { print (b > 0 ? 100 * a / b : 0) }')"
    if [ "$place" = disk ] && [ "$window_us" != - ]; then
      share=$(awk -v a="$added" -v w="$window_us" 'BEGIN { printf "%.2f", 100 * a / w }')
      within "$share" 2 || journal_verdict+=" $kind ${share}%"
      journal_shares+="$kind ${share}%, "
    fi
  done
  if [ -s "$work/samples/jwrite.$place" ]; then
    read -r wns _ <<<"$(stats "jwrite.$place" 1)"
    read -r bns _ <<<"$(stats "jbuffered.$place" 1)"
    read -r sns _ <<<"$(stats "jsynced.$place" 1)"
    printf '  %-8s %-14s by system calls: a write(2) a line %s µs, 4 KiB at a time %s µs a line, with fdatasync %s µs a line\n' \
      "" "$label" "$(us2 "$(awk -v n="$wns" 'BEGIN { print n / 1000 }')")" \
      "$(us2 "$(awk -v n="$bns" 'BEGIN { print n / 1000 }')")" "$(us2 "$(awk -v n="$sns" 'BEGIN { print n / 1000 }')")"
  fi
done
if [ -z "${journal_dir[disk]:-}" ]; then
  goal SKIP "the journal adds at most 2% to a key event in the window (no data folder on a real disk)"
elif [ "$window_us" = - ]; then
  goal SKIP "the journal adds at most 2% to a key event in the window (no Xvfb)"
else
  printf '  a key event in the window: %s µs; the journal (real disk) adds %s\n' "$(us2 "$window_us")" \
    "${journal_shares%, } of it"
  [ -z "$journal_verdict" ] && v=PASS || v=FAIL
  goal $v "the journal adds at most 2% to a key event in the window, real disk (${journal_shares%, })"
fi

written=$( [ -n "$real_home" ] && [ -d "$real_home" ] &&
  find "$real_home" -maxdepth 4 -path "$PWD" -prune -o -newer "$work/started" -ipath '*trafikon*' -print 2>/dev/null |
  head -5 || true)
[ -z "$written" ] && v=PASS || v=FAIL
goal $v "nothing of trafikon written into the real home folder while measuring${written:+ (by any process): $written}"

echo "== goals"
failed=0
for line in "${verdicts[@]}"; do
  echo "  $line"
  case "$line" in FAIL*) failed=1 ;; esac
done
[ "$smoke" -eq 1 ] && exit 0
exit $failed
