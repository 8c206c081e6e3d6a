#!/usr/bin/env bash
# Installs from Debian's packages whatever of the build and test needs is
# missing; does nothing when everything is there.
set -euo pipefail

packages=(
  build-essential cmake g++ make pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libsdl2-dev libsdl2-mixer-dev
  fonts-comic-neue fontconfig
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils
  appstream appstream-util desktop-file-utils dpkg-dev file lintian
)
# `make clang` builds with clang, `make fuzz` with clang and its libFuzzer.
case "${1:-}" in
  clang) packages+=(clang) ;;
  fuzz) packages+=(clang libclang-rt-14-dev) ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "These packages are missing and you are not root: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y "${missing[@]}"
