#!/usr/bin/env bash
# What a game costs while its window is minimised: starts a built game in an 800 x 600 window
# under a private Xvfb with a small window manager (openbox, which lets a window be minimised),
# gives it no input, and prints the CPU share of one core it takes shown and then minimised.
#
# usage: bench/minimised.sh GAME [SECONDS]      (SECONDS measured each way, 8 unless given)
# The Release build in build/ is used (scripts/setup.sh play); PARLOUR_BUILD names another.
# Needs openbox (apt-get install openbox) besides the test set-up's Xvfb and xdotool.
set -u -o pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 GAME [SECONDS]" >&2
  exit 2
fi
game=$1
seconds=${2:-8}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PARLOUR_BUILD:-$root/build}
program=$build/bin/$game
[ -x "$program" ] || { echo "minimised: $program is not built (cmake --build $build)" >&2; exit 1; }
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "minimised: $tool is not installed" >&2; exit 1; }
done

tmp=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; --i)); do kill "${pids[i]}" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

source "$root/bench/private_display.sh"
start_private_display "$tmp" minimised
pids+=("$xvfb_pid")
openbox >"$tmp/openbox.log" 2>&1 &
pids+=($!)
sleep 1

"$program" >"$tmp/game.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n 1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "minimised: $game showed no window" >&2; tail -n 20 "$tmp/game.log" >&2; exit 1; }
sleep 3   # what the game loads behind its first screen

ticks_per_s=$(getconf CLK_TCK)
# The game's CPU share of one core over the given seconds, user and system time of all threads.
cpu_share() {
  local t0=$EPOCHREALTIME c0 c1 t1
  c0=$(awk '{ print $14 + $15 }' "/proc/$game_pid/stat")
  sleep "$seconds"
  t1=$EPOCHREALTIME
  c1=$(awk '{ print $14 + $15 }' "/proc/$game_pid/stat")
  awk -v a="$c0" -v b="$c1" -v s="$t0" -v e="$t1" -v hz="$ticks_per_s" \
      'BEGIN { printf "%.1f", (b - a) / hz / (e - s) * 100 }'
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "$game: shown $(cpu_share)% of one core over ${seconds} s"
xdotool windowminimize --sync "$window"
sleep 1
echo "$game: minimised $(cpu_share)% of one core over ${seconds} s"
