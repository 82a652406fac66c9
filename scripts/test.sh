#!/usr/bin/env bash
# Sets up, builds and runs every test.  --asan builds with AddressSanitizer and
# UBSan and runs the core tests only.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/setup.sh"

MODE=normal
[[ "${1:-}" == "--asan" ]] && MODE=asan
BUILD="$ROOT/build/test-$MODE"
ARGS=(-G Ninja -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DVELARIN_TESTS=ON)
[[ "$MODE" == asan ]] && ARGS+=(-DVELARIN_ASAN=ON)
[[ -n "${CI:-}" || -n "${VELARIN_WERROR:-}" ]] && ARGS+=(-DVELARIN_WERROR=ON)

cmake "${ARGS[@]}" >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export XDG_CONFIG_HOME="$BUILD/home/config" XDG_STATE_HOME="$BUILD/home/state"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_STATE_HOME"
LABEL=()
[[ "$MODE" == asan ]] && LABEL=(-L core)
cd "$BUILD"
dbus-run-session -- ctest --output-on-failure -j "$(nproc)" "${LABEL[@]}"
