#!/usr/bin/env bash
# Makes the Debian package (scripts/package.sh) and checks it without installing
# it: its files, its programs run from an unpacked copy (they find their help
# there), its desktop entry and software centre description, and lintian.
#   scripts/check-package.sh [PACKAGE.deb]   (without it, makes the package first)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
DEB="${1:-}"
if [[ -z "$DEB" ]]; then
    "$ROOT/scripts/package.sh" >/dev/null
    DEB="$(ls "$ROOT"/build/package/velarin_*.deb)"
fi
VERSION="$(dpkg-deb -f "$DEB" Version)"
WORK="$(mktemp -d /tmp/velarin-package.XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
failures=0
fail() { echo "paquet : $*" >&2; failures=$((failures + 1)); }

[[ "$(basename "$DEB")" == "velarin_${VERSION}_$(dpkg --print-architecture).deb" ]] || fail "nom $DEB"
dpkg-deb -c "$DEB" | awk '{print $6}' | sed 's|^\./|/|' > "$WORK/files"
ID=org.velarin.Velarin
expected=(/usr/bin/velarin /usr/bin/velarin-cli /usr/bin/velarin-dde
          /usr/share/applications/$ID.desktop /usr/share/metainfo/$ID.metainfo.xml
          /usr/share/mime/packages/velarin-plan.xml /usr/share/icons/hicolor/scalable/apps/$ID.svg
          /usr/share/velarin/help/index.html /usr/share/doc/velarin/copyright
          /usr/share/doc/velarin/changelog.gz)
for size in 16 22 24 32 48 64 128 256; do expected+=("/usr/share/icons/hicolor/${size}x$size/apps/$ID.png"); done
for program in velarin velarin-cli velarin-dde; do expected+=("/usr/share/man/man1/$program.1.gz"); done
for page in "$ROOT"/data/help/*; do expected+=("/usr/share/velarin/help/$(basename "$page")"); done
[[ -x "$ROOT/build/package/velarin-office" ]] && expected+=(/usr/bin/velarin-office /usr/share/man/man1/velarin-office.1.gz)
for f in "${expected[@]}"; do grep -qxF "$f" "$WORK/files" || fail "$f manque"; done

# The programs, unpacked elsewhere, answer with the package's version and find
# their help beside them, not where the build or an installed package put it.
ROOT_FS="$WORK/root"
dpkg-deb -x "$DEB" "$ROOT_FS"
for program in velarin velarin-cli velarin-dde; do
    answer="$(env -u VELARIN_HELP_DIR "$ROOT_FS/usr/bin/$program" --version)" || fail "$program --version"
    [[ "$answer" == "$program $VERSION" ]] || fail "$program --version : $answer"
done
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" XDG_STATE_HOME="$WORK/home/.local/state"
env -u VELARIN_HELP_DIR "$ROOT_FS/usr/bin/velarin-cli" --help | grep -qxF "Pages d'aide de Velarin : $ROOT_FS/usr/share/velarin/help" \
    || fail "velarin-cli ne trouve pas l'aide à côté de lui"
"$ROOT_FS/usr/bin/velarin-cli" create "$WORK/base" >/dev/null && [[ -f "$WORK/base/IDEES.MDB" ]] \
    || fail "velarin-cli create"
depends="$(dpkg-deb -f "$DEB" Depends)"
for d in libqt6core6 libsqlite3-0 libpq5 xdg-utils qt6-translations-l10n; do
    [[ "$depends" == *"$d"* ]] || fail "dépendance $d absente : $depends"
done

desktop-file-validate "$ROOT_FS/usr/share/applications/$ID.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$ROOT_FS/usr/share/metainfo/$ID.metainfo.xml" || fail "appstreamcli validate"
# lintian's errors fail the check; its warnings are shown.
lintian --tag-display-limit 0 --fail-on error "$DEB" || fail "lintian signale des erreurs"

((failures == 0)) || exit 1
echo "paquet : $DEB vérifié"
