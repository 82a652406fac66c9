#!/usr/bin/env bash
# Installs Velarin's desktop entry and icon for the current user.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$1"
DATA="${XDG_DATA_HOME:-$HOME/.local/share}"
[[ -f "$ROOT/data/velarin.desktop" ]] || exit 0
mkdir -p "$DATA/applications" "$DATA/icons/hicolor/scalable/apps"
sed "s|@VELARIN@|$BUILD/velarin|" "$ROOT/data/velarin.desktop" > "$DATA/applications/velarin.desktop"
[[ -f "$ROOT/data/velarin.svg" ]] && cp "$ROOT/data/velarin.svg" "$DATA/icons/hicolor/scalable/apps/velarin.svg"
command -v update-desktop-database >/dev/null && update-desktop-database "$DATA/applications" 2>/dev/null || true
