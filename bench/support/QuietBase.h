#pragma once
// An idea base for a benchmark, with what it needs around it and nobody in
// front of it: a quiet interaction, the system clock, the base with its
// services and the settings, all set on one base directory.  The base is not
// opened: each benchmark opens it its own way.
#include "core/shell/AppSettings.h"
#include "core/shell/Clock.h"
#include "core/shell/QuietInteraction.h"
#include "core/storage/base/BaseStack.h"

namespace velarin::bench {

struct QuietBase {
    QuietBase(const QString& directory, const QString& profilePath) : settings(clock, profilePath)
    {
        stack.base.setBaseDirectory(directory);
        settings.setBaseDirectory(directory);
    }

    QuietInteraction ui;
    SystemClock clock;
    BaseStack stack{ui, clock};
    IdeaBase& base = stack.base;
    AppSettings settings;
};

} // namespace velarin::bench
