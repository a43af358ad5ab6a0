#!/usr/bin/env bash
# Every game under ROOT/games has a rules.cpp, and no rules.cpp draws, presents, sleeps, loads
# pictures or makes buttons: those belong to the game's screen and main program.
set -uo pipefail
root=${1:?usage: rules_draw_nothing.sh ROOT}
forbidden='\b(DrawImageFrame|DrawTextAt|FillRect|FillOval|DrawLineSegment|ClearScreen|PresentFrame|SleepMillis|pause_millis|LoadImageFile|LoadImageStrip|CreateBlankImage|SelectFont|load_required_image|load_required_strip|add_button[0-9]*|draw_[a-z0-9_]*)[[:space:]]*\('
status=0
for dir in "$root"/games/*/; do
  rules=${dir}rules.cpp
  if [ ! -f "$rules" ]; then
    echo "$rules: missing"
    status=1
    continue
  fi
  # Comments may name the screen's routines; only code counts.
  if sed 's|//.*||' "$rules" | grep -nE "$forbidden"; then
    echo "$rules: draws, presents, sleeps, loads pictures or makes buttons (lines above)"
    status=1
  fi
done
exit $status
