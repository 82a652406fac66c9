#!/usr/bin/env bash
# Installs Velarin's desktop entry, icon and the plan file type (".pln") for the
# current user, so that opening a plan from the file manager starts Velarin on it.
# The desktop's database tools are used when present; without them the files are
# still put in place.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="$1"
DATA="${XDG_DATA_HOME:-$HOME/.local/share}"
PLAN_TYPE="application/x-velarin-plan"
[[ -f "$ROOT/data/velarin.desktop" ]] || exit 0
mkdir -p "$DATA/applications" "$DATA/icons/hicolor/scalable/apps" "$DATA/mime/packages"
sed "s|@VELARIN@|$BUILD/velarin|" "$ROOT/data/velarin.desktop" > "$DATA/applications/velarin.desktop"
[[ -f "$ROOT/data/velarin.svg" ]] && cp "$ROOT/data/velarin.svg" "$DATA/icons/hicolor/scalable/apps/velarin.svg"
if [[ -f "$ROOT/data/velarin-plan.xml" ]]; then
    if ! { command -v xdg-mime >/dev/null && XDG_DATA_HOME="$DATA" xdg-mime install --mode user "$ROOT/data/velarin-plan.xml" 2>/dev/null; }; then
        cp "$ROOT/data/velarin-plan.xml" "$DATA/mime/packages/velarin-plan.xml"
    fi
    command -v update-mime-database >/dev/null && update-mime-database "$DATA/mime" 2>/dev/null || true
    command -v xdg-mime >/dev/null && xdg-mime default velarin.desktop "$PLAN_TYPE" 2>/dev/null || true
fi
command -v update-desktop-database >/dev/null && update-desktop-database "$DATA/applications" 2>/dev/null || true
