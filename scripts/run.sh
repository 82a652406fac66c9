#!/usr/bin/env bash
# Sets up, builds (Release) and starts Velarin.  Arguments go to the program.
# The menu entry and the plan file type are installed once, on request, by
# scripts/install-desktop.sh (or for everyone by the package: scripts/package.sh).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/setup.sh"
BUILD="$ROOT/build/release"
cmake -G Ninja -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target velarin velarin-cli
exec "$BUILD/velarin" "$@"
