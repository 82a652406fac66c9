#pragma once
// The idea workspace of a program without windows on the base of a directory,
// opened in shared mode (with record locks, as most people use it), with the
// key analyser's lists loaded and nobody in front of it.
#include "core/ideas/IdeaWorkspace.h"
#include "core/ideas/StandaloneIdeaLinks.h"
#include "core/keys/AnalysisLists.h"
#include "core/keys/KeyAnalyzer.h"
#include "core/shell/QuietInteraction.h"
#include "core/shell/Session.h"
#include "core/storage/base/IdeaBase.h"

namespace velarin::bench {

struct OpenWorkspace {
    OpenWorkspace(const QString& directory, const Clock& clock)
        : session(ui, clock, directory + QStringLiteral("/velarin.ini"))
    {
        session.setBaseDirectory(directory);
        base.setBaseDirectory(directory);
        base.openIdeaBase();
        AnalysisLists::load(analyzer, base, session.settings());
    }

    QuietInteraction ui;
    Session session;
    IdeaBase& base = session.ideaBase();
    KeyAnalyzer analyzer;
    StandaloneIdeaLinks links{base};
    IdeaWorkspace ws{session, base, analyzer, links};
};

} // namespace velarin::bench
