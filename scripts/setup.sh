#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Kestrova need.
# Only missing packages are installed; sudo is used only when not running as root.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config python3 clang clang-format libclang-rt-14-dev
  libspdlog-dev libfmt-dev nlohmann-json3-dev libglm-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libopenal-dev libepoxy-dev libimgui-dev libbullet-dev librecast-dev libstb-dev
  fonts-dejavu-core xvfb xauth libgl1-mesa-dri
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
