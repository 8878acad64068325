#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Usage: scripts/install-deps.sh [fuzz]   (fuzz: also clang and libFuzzer for the fuzz build)
set -euo pipefail

packages=(
  cmake g++ make ninja-build ccache pkg-config dpkg-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libbox2d-dev
  nlohmann-json3-dev libfmt-dev libspdlog-dev libstb-dev
  fonts-dejavu-core xvfb xauth openjdk-17-jdk-headless clang-format
)
if [ "${1:-}" = "fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
if ! $sudo apt-get install -y "${missing[@]}"; then
  echo "install-deps: install failed, refreshing the package lists and trying again"
  $sudo apt-get update
  $sudo apt-get install -y "${missing[@]}"
fi
