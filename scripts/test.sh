#!/usr/bin/env bash
# Sets up, builds and runs every test; the benchmarks are built too (never run
# here: scripts/bench.sh runs them).  --asan builds with AddressSanitizer and
# UBSan and runs the core tests and the fuzz corpora only.  Without --asan, the
# Debian package is then made and checked (scripts/check-package.sh).  CTest gives every
# test a home of its own in the build tree and runs the windows offscreen.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/setup.sh"

MODE=normal
[[ "${1:-}" == "--asan" ]] && MODE=asan
BUILD="$ROOT/build/test-$MODE"
ARGS=(-G Ninja -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DVELARIN_TESTS=ON)
if [[ "$MODE" == asan ]]; then
  ARGS+=(-DVELARIN_ASAN=ON -DVELARIN_BENCH=OFF)
else
  ARGS+=(-DVELARIN_BENCH=ON)
fi
[[ -n "${CI:-}" || -n "${VELARIN_WERROR:-}" ]] && ARGS+=(-DVELARIN_WERROR=ON)

cmake "${ARGS[@]}" >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

# The server backend's tests run against a cluster of their own.
source "$ROOT/scripts/pg-cluster.sh"
trap pg_cluster_stop EXIT
pg_cluster_start

LABEL=()
[[ "$MODE" == asan ]] && LABEL=(-L 'core|fuzz')
cd "$BUILD"
dbus-run-session -- ctest --output-on-failure -j "$(nproc)" "${LABEL[@]}"
if [[ "$MODE" == normal ]]; then "$ROOT/scripts/check-package.sh"; fi
