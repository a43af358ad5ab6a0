#!/usr/bin/env bash
# Installs the Debian packages a build needs (only the missing ones), then configures and builds
# it through its CMake preset. Run by ./play and ./test: setup.sh play|test.
set -euo pipefail

preset=${1:?usage: setup.sh play|test}
case $preset in
  play|test) ;;
  *) echo "setup.sh: unknown preset '$preset' (play or test)" >&2; exit 2 ;;
esac

# Building and playing.
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpng-dev libjpeg62-turbo-dev libfreetype-dev zlib1g-dev libogg-dev libvorbis-dev
  fonts-dejavu-core fonts-liberation fonts-wine fonts-noto-color-emoji wamerican
)
# The tests: GoogleTest, and the real-window tests under Xvfb (xdotool drives them, ImageMagick
# takes and compares the screenshots) with the X utilities; lld links the sanitizer build.
if [ "$preset" = test ]; then
  packages+=(libgtest-dev googletest xvfb xdotool imagemagick x11-utils lld)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing Debian packages: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Please install as root: ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
