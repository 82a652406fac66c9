#!/usr/bin/env bash
# Installs, once and on request, the desktop entry, icons and plan file type
# (".pln") of the Velarin built in BUILD_DIR (default build/release) for the
# current user, so that Velarin shows in the menu and opening a plan from the
# file manager starts it.  The Debian package installs these for everyone.
# The desktop's database tools are used when present; without them the files
# are still put in place.
#   scripts/install-desktop.sh [BUILD_DIR]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-$ROOT/build/release}"
DATA="${XDG_DATA_HOME:-$HOME/.local/share}"
ID="org.velarin.Velarin"
PLAN_TYPE="application/x-velarin-plan"
mkdir -p "$DATA/applications" "$DATA/icons/hicolor/scalable/apps" "$DATA/mime/packages"
# Earlier versions named the entry and the icon "velarin".
rm -f "$DATA/applications/velarin.desktop" "$DATA/icons/hicolor/scalable/apps/velarin.svg" 2>/dev/null || true
sed -e "s|^Exec=velarin|Exec=$BUILD/velarin|" -e "s|^TryExec=velarin|TryExec=$BUILD/velarin|" \
    "$ROOT/data/$ID.desktop" > "$DATA/applications/$ID.desktop"
cp "$ROOT/data/$ID.svg" "$DATA/icons/hicolor/scalable/apps/$ID.svg"
for png in "$ROOT"/data/icons/*.png; do
    size="${png##*/}"; size="${size%.png}"
    mkdir -p "$DATA/icons/hicolor/${size}x$size/apps"
    cp "$png" "$DATA/icons/hicolor/${size}x$size/apps/$ID.png"
done
if ! { command -v xdg-mime >/dev/null && XDG_DATA_HOME="$DATA" xdg-mime install --mode user "$ROOT/data/velarin-plan.xml" 2>/dev/null; }; then
    cp "$ROOT/data/velarin-plan.xml" "$DATA/mime/packages/velarin-plan.xml"
fi
command -v update-mime-database >/dev/null && update-mime-database "$DATA/mime" 2>/dev/null || true
command -v xdg-mime >/dev/null && xdg-mime default "$ID.desktop" "$PLAN_TYPE" 2>/dev/null || true
command -v update-desktop-database >/dev/null && update-desktop-database "$DATA/applications" 2>/dev/null || true
