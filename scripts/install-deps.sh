#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need; only what is missing.
set -euo pipefail
PKGS=(qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-serialport-dev
      libqt6sql6-sqlite libsqlite3-dev libxlsxwriter-dev zlib1g-dev libgtest-dev libgmock-dev
      libbenchmark-dev cmake ninja-build g++ pkg-config xvfb xauth socat poppler-utils
      fonts-dejavu-core xdg-utils mold)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || true
$SUDO apt-get install -y -qq --no-install-recommends --no-upgrade "${missing[@]}"
