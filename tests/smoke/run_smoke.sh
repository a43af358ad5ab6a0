#!/usr/bin/env bash
# Runs one program for real in a private Xvfb: screenshots it, sends the actions given, and
# requires that Escape ends it with status 0.
#
# usage: run_smoke.sh PROGRAM OUTPUT_FOLDER [ACTION ...]
# actions, done in order (coordinates are window pixels, which are display pixels in a window):
#   --click X Y            left click at (X, Y)
#   --rclick X Y           right click at (X, Y)
#   --move X Y             move the pointer to (X, Y)
#   --key KEYSYM           press and release a key (xdotool names: space, Return, F12, x, ...)
#   --type TEXT            type the text, key by key
#   --wait MS              let the program run MS milliseconds
#   --shot NAME            keep a screenshot as NAME.png
#   --expect-change        the picture differs from the one taken before the last action
#   --expect-color X Y RRGGBB   the pixel at (X, Y) has that colour
# The first frame is awaited for up to 20 s and every expectation polled for up to 10 s, so a
# sanitizer build on a busy machine does not make the test flaky; a passing run takes seconds.
set -u -o pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 PROGRAM OUTPUT_FOLDER [ACTION ...]" >&2
  exit 2
fi
program=$1
out=$2
shift 2

for tool in Xvfb xdotool import convert compare; do
  if ! command -v "$tool" >/dev/null; then
    echo "smoke: FAIL: $tool is not installed" >&2
    exit 1
  fi
done

[ -x "$program" ] || { echo "smoke: FAIL: $program is not a program (not built?)" >&2; exit 1; }
mkdir -p "$out"
rm -f "$out"/*.png "$out"/program.log "$out"/xvfb.log
tmp=$(mktemp -d)
xvfb_pid=""
program_pid=""

cleanup() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid" 2>/dev/null
    sleep 0.5
    kill -9 "$program_pid" 2>/dev/null
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
  echo "smoke: FAIL: $*" >&2
  if [ -s "$out/program.log" ]; then
    echo "---- program output (last 40 lines) ----" >&2
    tail -n 40 "$out/program.log" >&2
  fi
  echo "screenshots in $out" >&2
  exit 1
}

program_alive() { kill -0 "$program_pid" 2>/dev/null; }

# ---- The X server: a free display number chosen by Xvfb itself --------------------------------
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$out/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start (see $out/xvfb.log)"
  sleep 0.1
done
display=$(tr -dc 0-9 <"$tmp/display")
[ -n "$display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$display"
echo "smoke: Xvfb 1280x1024x24 on $DISPLAY"

# ---- The program -------------------------------------------------------------------------------
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
"$program" >"$out/program.log" 2>&1 &
program_pid=$!
echo "smoke: started $program (pid $program_pid)"

wid=""
for _ in $(seq 30); do
  wid=$(timeout 1 xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)
  [ -n "$wid" ] && break
  program_alive || fail "the program ended before showing a window"
done
[ -n "$wid" ] || fail "no visible window of the program within 30 s"
echo "smoke: window $wid: $(xdotool getwindowname "$wid" 2>/dev/null) ($(xdotool getwindowgeometry "$wid" 2>/dev/null | sed -n 's/.*Geometry: //p'))"

shot_count=0
shot_name=00
# Takes a screenshot into $out/NAME.png; fails only when the window cannot be captured at all.
shot() {
  local name=$1
  for _ in $(seq 10); do
    import -window "$wid" "$out/$name.png" 2>/dev/null && return 0
    program_alive || fail "the program ended unexpectedly"
    sleep 0.2
  done
  fail "cannot capture window $wid"
}

next_shot() {
  shot_count=$((shot_count + 1))
  printf -v shot_name '%02d' "$shot_count"
}

# ---- The first frame: not blank ----------------------------------------------------------------
non_blank() { awk -v d="$1" 'BEGIN { exit !(d > 0.02) }'; }
deadline=$((SECONDS + 20))
while :; do
  shot first
  deviation=$(convert "$out/first.png" -format '%[fx:standard_deviation]' info:)
  non_blank "$deviation" && break
  [ "$SECONDS" -lt "$deadline" ] ||
    fail "the window stayed blank for 20 s (standard deviation $deviation)"
  sleep 0.2
done
colours=$(convert "$out/first.png" -format '%k' info:)
echo "smoke: first frame drawn: standard deviation $deviation, $colours colours ($out/first.png)"

# ---- The actions -------------------------------------------------------------------------------
before="$out/first.png"
last_action="start"

# Takes the picture that the next action's --expect-change compares against.
mark_before() {
  next_shot
  shot "$shot_name-before"
  before="$out/$shot_name-before.png"
}

need() {
  local count=$1 option=$2
  shift 2
  [ $# -ge "$count" ] || fail "$option needs $count argument(s)"
}

while [ $# -gt 0 ]; do
  option=$1
  shift
  program_alive || fail "the program ended before $option"
  case "$option" in
    --click | --rclick | --move)
      need 2 "$option" "$@"
      x=$1 y=$2
      shift 2
      mark_before
      case "$option" in
        --click) xdotool mousemove --window "$wid" "$x" "$y" click 1 ;;
        --rclick) xdotool mousemove --window "$wid" "$x" "$y" click 3 ;;
        --move) xdotool mousemove --window "$wid" "$x" "$y" ;;
      esac || fail "xdotool could not send $option $x $y"
      last_action="$option $x $y"
      echo "smoke: sent $last_action"
      ;;
    --key | --type)
      need 1 "$option" "$@"
      what=$1
      shift
      mark_before
      if [ "$option" = --key ]; then
        xdotool key --window "$wid" "$what"
      else
        xdotool type --window "$wid" --delay 50 "$what"
      fi || fail "xdotool could not send $option $what"
      last_action="$option $what"
      echo "smoke: sent $last_action"
      ;;
    --wait)
      need 1 "$option" "$@"
      sleep "$(awk -v ms="$1" 'BEGIN { print ms / 1000 }')"
      echo "smoke: waited $1 ms"
      shift
      ;;
    --shot)
      need 1 "$option" "$@"
      shot "$1"
      echo "smoke: kept $out/$1.png"
      shift
      ;;
    --expect-change)
      deadline=$((SECONDS + 10))
      while :; do
        shot "$shot_name-after"
        differing=$(compare -metric AE "$before" "$out/$shot_name-after.png" null: 2>&1)
        [ "${differing%%.*}" != 0 ] && break
        [ "$SECONDS" -lt "$deadline" ] || fail "the picture did not change after $last_action"
        sleep 0.2
      done
      echo "smoke: picture changed after $last_action ($differing pixels differ)"
      ;;
    --expect-color)
      need 3 "$option" "$@"
      x=$1 y=$2 want=${3^^}
      shift 3
      deadline=$((SECONDS + 10))
      while :; do
        shot "$shot_name-colour"
        got=$(convert "$out/$shot_name-colour.png" -format "%[hex:p{$x,$y}]" info:)
        [ "${got:0:6}" = "$want" ] && break
        [ "$SECONDS" -lt "$deadline" ] ||
          fail "pixel ($x, $y) is $got, not $want, after $last_action"
        sleep 0.2
      done
      echo "smoke: pixel ($x, $y) is $want after $last_action"
      ;;
    *)
      fail "unknown action $option"
      ;;
  esac
done

# ---- Escape ends the program with status 0 -----------------------------------------------------
program_alive || fail "the program ended before Escape"
xdotool key --window "$wid" Escape || fail "xdotool could not send Escape"
deadline=$((SECONDS + 15))
while program_alive && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.1; done
if program_alive; then
  fail "the program did not end within 15 s of Escape"
fi
wait "$program_pid"
status=$?
program_pid=""
[ "$status" = 0 ] || fail "the program ended with status $status after Escape"
echo "smoke: Escape ended the program with status 0"
echo "smoke: PASS $(basename "$program")"
