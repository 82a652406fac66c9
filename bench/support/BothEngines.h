#pragma once
// Benchmarks run on both engines take an argument: 0 for the base file, 1 for
// its copy on the benchmark's server (see ServerCopy).  Without a server the
// runs on it are skipped with a message.
#include "support/QuietBase.h"
#include "support/ServerCopy.h"

#include <benchmark/benchmark.h>

namespace velarin::bench {

// True when the benchmark runs on the server's copy.
inline bool onServer(const benchmark::State& state) { return state.range(0) == 1; }

// False, with the benchmark skipped, when it is to run on a server that is not there.
bool serverPresent(benchmark::State& state, const ServerCopy& copy);

// Points the quiet base at the copy on the server when the benchmark runs
// there; false, with the benchmark skipped, when no server is named.
bool chooseEngine(benchmark::State& state, QuietBase& quiet, const ServerCopy& copy);

// Registers a benchmark on the file and on the server: BENCHMARK(f)->Apply(onBothEngines).
inline void onBothEngines(benchmark::internal::Benchmark* b) { b->Arg(0)->Arg(1); }

} // namespace velarin::bench
