#pragma once
// A standard base with an idea workspace over it, as the program has it once a
// base is open: scripted answers, a manual clock, the key analyser built.
#include "core/ideas/IdeaWorkspace.h"
#include "support/RecordingIdeaLinks.h"
#include "core/keys/AnalysisLists.h"
#include "core/keys/KeyAnalyzer.h"
#include "core/shell/Session.h"
#include "core/storage/IdeaBaseFixture.h"

#include <QRegularExpression>
#include <deque>

namespace velarin::test {

// Draws identifiers from a list, then from the system's generator.
class ScriptedIds : public IdGenerator {
public:
    std::deque<QString> next;
    QString randomHexId() override
    {
        if (next.empty())
            return IdGenerator::randomHexId();
        QString id = next.front();
        next.pop_front();
        return id;
    }
};

class IdeaFixture : public IdeaBaseFixture {
protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        if (IsSkipped())
            return;
        session.setBaseDirectory(dir.path());
        session.state.trackerOn = false;
        openStandard();
        AnalysisLists::load(analyzer, base, session.settings());
        ws.setIdGenerator(ids);
        session.reporter().setAudibleBeep(true);
    }

    // Shows a new idea, types a title (and text), saves it; returns its identifier.
    QString saveNewIdea(const QString& title, const QString& text = {})
    {
        EXPECT_TRUE(ws.editor().changeIdea(QStringLiteral("NEW"), false));
        ws.commands().contentChanged();
        EXPECT_TRUE(ws.commands().keystroke(true));
        ws.idea().title = title;
        ws.idea().text = text;
        EXPECT_TRUE(ws.saver().saveIdea(ws.rows(), false, true, true));
        return ws.idea().id;
    }

public:
    QString dirPath() const { return dir.path(); }
    const IdeaBaseSettings& baseSettings() const { return base.settings(); }

protected:
    FieldValue field(const QString& cluq, const QString& name)
    {
        const auto rows = base.database()->openSnapshot(
            QStringLiteral("SELECT [%1] FROM Idée WHERE Cluq = ?").arg(name), {cluq});
        return rows->rows().empty() ? FieldValue() : rows->rows()[0][0];
    }
    QStringList keyRows(const QString& cluq)
    {
        QStringList keys;
        const auto rows = base.database()->openSnapshot(
            QStringLiteral("SELECT Clef FROM Analyse WHERE Cluq = ? ORDER BY _rowid_"), {cluq}); // table order on both engines
        for (const auto& r : rows->rows())
            keys << r[0].toString();
        return keys;
    }
    qint64 count(const QString& sql, const QList<FieldValue>& params = {})
    {
        return base.database()->openSnapshot(sql, params)->rows()[0][0].toInt();
    }
    void writeIni(const QString& section, const QString& key, const QString& value)
    {
        session.settings().writeBaseSetting(section, key, value);
    }

    Session session{ui, clock, dir.filePath(QStringLiteral("velarin.ini"))};
    KeyAnalyzer analyzer;
    ScriptedIds ids;
    RecordingIdeaLinks links;
    IdeaWorkspace ws{session, base, analyzer, links};
};

// The work on ideas that both engines do alike, run on each.
class IdeaOnBothTest : public IdeaFixture, public ::testing::WithParamInterface<Backend> {
protected:
    Backend backend() const override { return GetParam(); }
};

// A second program on the same base (file or server).
struct OtherProgram {
    explicit OtherProgram(IdeaFixture& f, ScriptedInteraction& answers, ManualClock& time)
        : session(answers, time, f.dirPath() + QStringLiteral("/autre.ini")), ws(session, base, analyzer, links)
    {
        base.setBaseDirectory(f.dirPath());
        base.setSettings(f.baseSettings());
        session.setBaseDirectory(f.dirPath());
        EXPECT_TRUE(base.openIdeaBase());
        session.reporter().setAudibleBeep(true);
    }
    Session session;
    IdeaBase& base = session.ideaBase();
    KeyAnalyzer analyzer;
    RecordingIdeaLinks links;
    IdeaWorkspace ws;
};

inline const QRegularExpression kPermanentId{QStringLiteral("^[0-9A-F]{2,8}$")};
inline const QRegularExpression kProvisionalId{QStringLiteral("^P[0-9A-F]{2,8}$")};

} // namespace velarin::test
