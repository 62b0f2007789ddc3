#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need, skipping what is
# already there. Safe to run again; needs root or sudo only when something is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config ccache git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libegl-dev libgl-dev libgl1-mesa-dri libegl-mesa0 libimgui-dev
  libpng-dev zlib1g-dev
  libsodium-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-liberation2
  libopenal-dev libopenal1
  libenet-dev
  libavcodec-dev libavformat-dev libswresample-dev libswscale-dev
  clang libclang-rt-14-dev make
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp)
if ! { "${sudo_cmd[@]}" apt-get update -qq && \
       "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "package installation failed" >&2
  exit 1
fi
rm -f "$log"
