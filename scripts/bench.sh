#!/usr/bin/env bash
# Builds and runs the benchmarks (Release).  Not part of the tests.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/setup.sh"
BUILD="$ROOT/build/bench"
cmake -G Ninja -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVELARIN_BENCH=ON >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
# Engine benchmarks run on the file and on a server cluster of their own.
source "$ROOT/scripts/pg-cluster.sh"
trap pg_cluster_stop EXIT
pg_cluster_start
for b in "$BUILD"/bench/velarin_bench_*; do [[ -x "$b" ]] && "$b" "$@"; done
