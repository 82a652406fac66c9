#!/usr/bin/env bash
# Builds the programs in Release mode and makes the Debian package
# velarin_<version>_<arch>.deb in build/package; prints its path.
# The build folder is kept between runs: only what changed is built again.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/setup.sh"
BUILD="$ROOT/build/package"
# Debian's hardening flags (fortified functions, stack protector, read-only relocations
# bound at start).
ARGS=(-G Ninja -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
      -DVELARIN_TESTS=OFF -DVELARIN_BENCH=OFF
      "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) -fstack-protector-strong -Wformat -Werror=format-security"
      "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS) -Wl,-z,now")
command -v ccache >/dev/null && ARGS+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake "${ARGS[@]}" >/dev/null
TARGETS=(velarin velarin-cli velarin-dde)
# The partner of the live link to LibreOffice is built where LibreOffice's SDK is.
ninja -C "$BUILD" -t targets all | grep -q '^velarin-office:' && TARGETS+=(velarin-office)
cmake --build "$BUILD" -j "${VELARIN_JOBS:-$(nproc)}" --target "${TARGETS[@]}"
rm -f "$BUILD"/velarin_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
ls "$BUILD"/velarin_*.deb
