#!/usr/bin/env bash
# The screen gallery: builds the collection (Release, in build/), drives every built game
# through its fixed states on the headless machine and writes build/screens/<game>-<state>.png
# and the contact sheet build/screens/sheet.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup.sh play
rm -rf build/screens
mkdir -p build/screens
status=0
for program in build/gallery/gallery_*; do
  [ "$(basename "$program")" = gallery_sheet ] && continue
  "$program" build/screens || status=1
done
build/gallery/gallery_sheet build/screens
exit $status
