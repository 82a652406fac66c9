#pragma once
// An idea base for a benchmark, with what it needs around it and nobody in
// front of it: a quiet interaction, the system clock, the error reporter, the
// status indicator, the engine and the settings, all set on one base
// directory.  The base is not opened: each benchmark opens it its own way.
#include "core/shell/AppSettings.h"
#include "core/shell/Clock.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/QuietInteraction.h"
#include "core/shell/StatusIndicator.h"
#include "core/storage/IdeaBase.h"
#include "core/storage/SqliteEngine.h"

namespace velarin::bench {

struct QuietBase {
    QuietBase(const QString& directory, const QString& profilePath) : settings(clock, profilePath)
    {
        base.setBaseDirectory(directory);
        settings.setBaseDirectory(directory);
    }

    QuietInteraction ui;
    SystemClock clock;
    ErrorReporter errors{ui, clock};
    StatusIndicator status{ui};
    SqliteEngine engine;
    IdeaBase base{engine, errors, status};
    AppSettings settings;
};

} // namespace velarin::bench
