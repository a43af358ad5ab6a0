#!/usr/bin/env bash
# Runs one program with no display at all (no X or Wayland session named, no video or audio
# driver chosen): it must end within seconds with status 1, having written only one line, that
# no display could be opened, on its error output (the libraries' own noise kept off it).
#
# usage: run_no_display.sh PROGRAM
set -u -o pipefail

program=$1
[ -x "$program" ] || { echo "no-display: FAIL: $program is not a program (not built?)" >&2; exit 1; }
err=$(mktemp)
trap 'rm -f "$err"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER \
  timeout 20 "$program" >/dev/null 2>"$err"
status=$?
expected="parlour: no display could be opened"

if [ "$status" -eq 124 ]; then
  echo "no-display: FAIL: still running after 20 s" >&2
  exit 1
fi
if [ "$status" -ne 1 ]; then
  echo "no-display: FAIL: status $status, not 1" >&2
  cat "$err" >&2
  exit 1
fi
if [ "$(cat "$err")" != "$expected" ]; then
  echo "no-display: FAIL: the error output is not the one line \"$expected\":" >&2
  cat "$err" >&2
  exit 1
fi
echo "no-display: ended with status 1: $expected"
