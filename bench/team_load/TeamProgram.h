#pragma once
// One person's program on the team's base, without windows: the base named by
// the "Connect" setting of the base directory's IDEES.ini, opened in shared
// mode as the program opens it, the key analyser's lists loaded and the idea
// workspace over it.  What the program would show to the person is kept, so
// that a session can tell why an operation failed.
#include "core/ideas/IdeaWorkspace.h"
#include "core/ideas/StandaloneIdeaLinks.h"
#include "core/keys/AnalysisLists.h"
#include "core/keys/KeyAnalyzer.h"
#include "core/shell/QuietInteraction.h"
#include "core/shell/Session.h"
#include "core/storage/base/IdeaBase.h"
#include "core/storage/base/IdeaBaseSettings.h"

namespace velarin::bench {

class KeptMessages final : public QuietInteraction {
public:
    int showMessage(const QString& text, int flags, const QString& title) override
    {
        messages << text;
        return QuietInteraction::showMessage(text, flags, title);
    }
    // The messages shown since the last call, joined on one line.
    QString take()
    {
        QString all = messages.join(QStringLiteral(" / "));
        all.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        messages.clear();
        return all;
    }
    QStringList messages;
};

struct TeamProgram {
    TeamProgram(const QString& directory, const QString& profileName)
        : session(ui, clock, directory + QLatin1Char('/') + profileName)
    {
        session.setBaseDirectory(directory);
        base.setSettings(readIdeaBaseSettings(session.settings()));
        base.setBaseDirectory(directory);
        opened = base.openIdeaBase();
        if (opened)
            AnalysisLists::load(analyzer, base, session.settings());
        // The keys are the person's own: the sessions choose them.
        ws.analyseAuto = false;
    }

    void advance() { clock.advanceSeconds(30); }

    KeptMessages ui;
    // Each operation moves it on by advance(), so that the program shows every
    // error again rather than keeping quiet about a repeated one.
    ManualClock clock{SystemClock().now()};
    Session session;
    IdeaBase& base = session.ideaBase();
    KeyAnalyzer analyzer;
    StandaloneIdeaLinks links{base};
    IdeaWorkspace ws{session, base, analyzer, links};
    bool opened = false;
};

} // namespace velarin::bench
