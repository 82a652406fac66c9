#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Velarin need.
# Quiet and quick when everything is already present.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ clang pkg-config
  qt6-base-dev qt6-translations-l10n libgl-dev
  libsqlite3-dev sqlite3 libicu-dev
  libgtest-dev googletest libgmock-dev libbenchmark-dev
  dbus dbus-x11 xdg-utils
  libzip-dev libpugixml-dev
  libreoffice-writer-nogui libreoffice-dev
  poppler-utils
  postgresql libpq-dev
  dpkg-dev file desktop-file-utils appstream lintian
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installation de ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
