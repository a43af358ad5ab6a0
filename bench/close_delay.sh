#!/usr/bin/env bash
# Measures in a real window how long a game takes to end when a termination signal comes
# during one of its blocking animations: Rollquist's spin, Lumera's reveal, Echolo's playback.
#
# usage: bench/close_delay.sh [PROGRAM_FOLDER] [RUNS]
# PROGRAM_FOLDER holds the built programs and their data (default build/bin); RUNS per game
# (default 5). Prints, per game, the time from the signal to the end of the process in ms, and
# the same for a game idle in its main loop.
set -u -o pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/bin}
runs=${2:-5}

for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "close_delay: $tool is not installed" >&2; exit 1; }
done

source bench/private_display.sh
tmp=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null; rm -rf "$tmp"' EXIT
start_private_display "$tmp" close_delay
export SDL_AUDIODRIVER=dummy

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# One run: start the game, click (x, y) to start the animation, send SIGTERM after delay ms,
# print the milliseconds until the process has ended and its exit status.
measure() {
  local program=$1 x=$2 y=$3 delay=$4
  "$bin/$program" >"$tmp/$program.log" 2>&1 &
  local pid=$! wid=""
  for _ in $(seq 30); do
    wid=$(timeout 1 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
    [ -n "$wid" ] && break
  done
  [ -n "$wid" ] || { echo "close_delay: no window of $program" >&2; kill -9 "$pid"; return 1; }
  sleep 1   # the first frame
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  sleep "$(awk -v ms="$delay" 'BEGIN { print ms / 1000 }')"
  local start
  start=$(now_ms)
  kill -TERM "$pid"
  wait "$pid"
  local status=$?
  echo "$(($(now_ms) - start)) $status"
}

report() {
  local what=$1 program=$2 x=$3 y=$4 delay=$5
  [ -x "$bin/$program" ] || { echo "$what: $bin/$program is not built"; return; }
  local times=() statuses=() t s
  for _ in $(seq "$runs"); do
    read -r t s < <(measure "$program" "$x" "$y" "$delay") || continue
    times+=("$t")
    statuses+=("$s")
  done
  printf '%-34s signal to end (ms): %s   exit status: %s\n' "$what" "${times[*]}" "${statuses[*]}"
}

# The signal comes well inside each animation: the spin lasts 3 to 4 s from the click's 200 ms
# pressed look, the reveal 3.6 s from the click, the playback 1 s plus 2 s per object after the
# start button's half second.
# For comparison, the same signal while the game waits in its main loop (a click beside the rows).
report "Rollquist, idle in its main loop" rollquist 600 300 1000
report "Rollquist, during a spin" rollquist 446 230 1000
report "Lumera, during the reveal" lumera 133 100 1000
report "Echolo, during an object's show" echolo 400 578 2000
