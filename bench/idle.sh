#!/usr/bin/env bash
# What an idle game costs in a real window: starts a built game in an 800 x 600 window under a
# private Xvfb, gives it no input, and prints the time to its first frame, the CPU share of one
# core it takes while idle, and its peak resident memory; then the same for a bare SDL program
# that presents a blank frame 50 times a second through a renderer, and the ratio of the two.
#
# usage: bench/idle.sh GAME [SECONDS]      (SECONDS of idling measured, 10 unless given)
# The Release build in build/ is used (scripts/setup.sh play);
# PARLOUR_BUILD names another build folder, IDLE_STARTS how many starts time the first frame
# (5). With IDLE_TRACE=1 the game's start-up calls of its last start are listed too: when each
# began and how long it took, in ms from the start of the program. SDL_AUDIODRIVER is passed
# on: on a machine without sound, SDL's attempt at ALSA and the fall-back to its dummy driver cost
# up to 100 ms at the start, which SDL_AUDIODRIVER=dummy leaves out, as a working device would.
set -u -o pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 GAME [SECONDS]" >&2
  exit 2
fi
game=$1
seconds=${2:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PARLOUR_BUILD:-$root/build}
program=$build/bin/$game
reference=$build/bin/idle_reference
probe=$build/bench/libpresent_probe.so
starts=${IDLE_STARTS:-5}   # starts timed for the first frame
settle_s=2   # after the first frame, before measuring: what a game loads behind its first screen

for f in "$program" "$reference"; do
  [ -x "$f" ] || { echo "idle: $f is not built (cmake --build $build)" >&2; exit 1; }
done
[ -f "$probe" ] || { echo "idle: $probe is not built (cmake --build $build)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "idle: Xvfb is not installed" >&2; exit 1; }

tmp=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

source "$root/bench/private_display.sh"
start_private_display "$tmp" idle

ticks_per_s=$(getconf CLK_TCK)
# User plus system CPU time of a process and all its threads, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

stop_program() {
  kill -TERM "$program_pid" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  program_pid=""
}

# start_program LABEL PROGRAM WHICH: starts it and sets "first" to the time of its first frame;
# WHICH is the probe's line that counts as the first frame.
start_program() {
  local label=$1 exe=$2 which=$3
  out="$tmp/$label.probe"
  rm -f "$out"
  (
    export LD_PRELOAD=$probe PROBE_OUT=$out PROBE_TRACE=${IDLE_TRACE:-}
    export PROBE_T0=$EPOCHREALTIME
    exec "$exe"
  ) >"$tmp/$label.log" 2>&1 &
  program_pid=$!
  first=""
  for _ in $(seq 200); do
    first=$(awk -v w="$which" '$1 == w { print $2 }' "$out" 2>/dev/null)
    [ -n "$first" ] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$first" ]; then
    echo "idle: $label showed no frame within 20 s" >&2
    tail -n 20 "$tmp/$label.log" >&2
    exit 1
  fi
}

ours_cpu=""
# measure LABEL PROGRAM WHICH: the first frame over several starts (the start-up time varies
# with the machine's load), then the idle figures of the last start.
measure() {
  local label=$1 exe=$2 which=$3 firsts=() i
  for ((i = 1; i <= starts; ++i)); do
    start_program "$label" "$exe" "$which"
    firsts+=("$first")
    [ "$i" -lt "$starts" ] && stop_program
  done
  local median
  median=$(printf '%s\n' "${firsts[@]}" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  sleep "$settle_s"
  local t0=$EPOCHREALTIME c0 x0 t1 c1 x1
  c0=$(cpu_ticks "$program_pid")
  x0=$(cpu_ticks "$xvfb_pid")
  sleep "$seconds"
  t1=$EPOCHREALTIME
  c1=$(cpu_ticks "$program_pid")
  x1=$(cpu_ticks "$xvfb_pid")
  local peak_kb
  peak_kb=$(awk '$1 == "VmHWM:" { print $2 }' "/proc/$program_pid/status")
  stop_program

  local cpu xcpu
  cpu=$(awk -v a="$c0" -v b="$c1" -v s="$t0" -v e="$t1" -v hz="$ticks_per_s" \
        'BEGIN { printf "%.1f", (b - a) / hz / (e - s) * 100 }')
  xcpu=$(awk -v a="$x0" -v b="$x1" -v s="$t0" -v e="$t1" -v hz="$ticks_per_s" \
         'BEGIN { printf "%.1f", (b - a) / hz / (e - s) * 100 }')
  echo "$label: first frame $median ms after the start (median of $starts starts: ${firsts[*]}; CPU time used by then in the last: $(awk -v w="$which" '$1 == w { print $3 }' "$out") ms)"
  echo "$label: idle cpu $cpu% of one core over ${seconds} s (the X server meanwhile $xcpu%)"
  echo "$label: peak resident $(awk -v k="$peak_kb" 'BEGIN { printf "%.1f", k / 1024 }') MB"
  if [ -n "${IDLE_TRACE:-}" ]; then
    awk '$1 == "call" { printf "%s:   %-26s at %7.1f ms, took %6.1f ms\n", l, $2, $3, $4 }' \
        l="$label" "$out"
  fi
  [ -n "$ours_cpu" ] || ours_cpu=$cpu
  last_cpu=$cpu
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
measure "$game" "$program" picture
IDLE_TRACE="" measure "sdl reference" "$reference" present
awk -v a="$ours_cpu" -v b="$last_cpu" \
    'BEGIN { if (b > 0) printf "idle cpu ours/sdl: %.3f\n", a / b; else print "idle cpu ours/sdl: n/a" }'
