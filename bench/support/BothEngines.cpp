/*
 * Decides from a benchmark's argument whether it runs on the server copy: a missing server skips
 * that run, and on the server the quiet base's settings take the copy's connection string.
 */
#include "support/BothEngines.h"

namespace velarin::bench {

bool serverPresent(benchmark::State& state, const ServerCopy& copy)
{
    if (!onServer(state) || copy.available())
        return true;
    state.SkipWithError("aucun serveur de bases (VELARIN_BENCH_PG ou VELARIN_TEST_PG)");
    return false;
}

bool chooseEngine(benchmark::State& state, QuietBase& quiet, const ServerCopy& copy)
{
    if (!serverPresent(state, copy))
        return false;
    if (onServer(state)) {
        IdeaBaseSettings settings = quiet.base.settings();
        settings.connect = copy.connect();
        quiet.base.setSettings(settings);
    }
    return true;
}

} // namespace velarin::bench
