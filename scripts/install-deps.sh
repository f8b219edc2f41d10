#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need; only what is missing.
# Also generates the locales the tests run under (de_DE.UTF-8, en_US.UTF-8;
# C.UTF-8 is always there). The program itself needs none of them: it runs
# under whatever locale the machine has.
set -euo pipefail
PKGS=(qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-serialport-dev
      libqt6sql6-sqlite libsqlite3-dev libxlsxwriter-dev zlib1g-dev libgtest-dev libgmock-dev
      libbenchmark-dev cmake ninja-build g++ pkg-config xvfb xauth socat poppler-utils
      fonts-dejavu-core xdg-utils locales mold)
LOCALES=(de_DE.UTF-8 en_US.UTF-8)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"

missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq || true
  $SUDO apt-get install -y -qq --no-install-recommends --no-upgrade "${missing[@]}"
fi

# "de_DE.UTF-8" is listed by `locale -a` as "de_DE.utf8".
have_locale() { locale -a 2>/dev/null | grep -qix "$(echo "$1" | sed 's/UTF-8$/utf8/')"; }
gen=()
for l in "${LOCALES[@]}"; do
  have_locale "$l" || gen+=("$l")
done
if [ ${#gen[@]} -gt 0 ]; then
  echo "Generating locales: ${gen[*]}"
  for l in "${gen[@]}"; do
    # Uncomment the line Debian ships, or add it.
    if grep -qE "^#? *${l} UTF-8" /etc/locale.gen 2>/dev/null; then
      $SUDO sed -i -E "s/^# *(${l} UTF-8)/\1/" /etc/locale.gen
    else
      echo "${l} UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
  done
  $SUDO locale-gen >/dev/null
fi
