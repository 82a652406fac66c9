/*
 * Builds on IdeaFixture with a temporary exchange directory and an IdeaExchange wired to the
 * fixture's workspace, a recording progress window and import lists, so a test can export or
 * import and then read counters, lists and the report. PeerBase plays a second program: its own
 * directory, settings file, session and freshly created standard base, sharing the test's
 * ManualClock so that dates on both sides compare. The static helpers write and read idea rows
 * straight through SQL, which lets tests set identifiers and DteMaj exactly.
 */
#pragma once
// Two idea bases and an exchange file between them: the fixture's own base
// (with its current idea) and a second person's base in another directory.
#include "core/exchange/IdeaExchange.h"
#include "core/ideas/IdeaFixture.h"
#include "core/links/LinkStore.h"

namespace velarin::test {

// The window of a transfer: stops when asked to, records what it showed.
struct RecordingProgress final : ExchangeProgress {
    // The default -1 never equals the poll counter, so the transfer is never stopped.
    int stopAtPoll = -1; // "&Stop" pressed at this poll (0 = first)
    int polls = 0;
    bool shown = false;
    QString path;
    QString report;
    ExchangeCounters last;

    void open(ExchangeDirection, const QString& p) override
    {
        shown = true;
        path = p;
    }
    void showCounters(const ExchangeCounters& c) override { last = c; }
    // The counter goes up after the comparison, so stopAtPoll = 3 answers true on the fourth poll
    // and on no other.
    bool stopPressed() override { return polls++ == stopAtPoll; }
    void showReport(const QString& p) override { report = p; }
    // Tests read shown after a transfer to check that the window was closed again.
    void close() override { shown = false; }
};

// Counters as {new, updated, known, failed}.
inline std::vector<int> counted(const ExchangeCounters& c) { return {c.added, c.updated, c.known, c.failed}; }

// A second person's program on a base of its own.
struct PeerBase {
    // Creates IDEES.MDB with the standard schema in the peer's directory before opening it; both
    // steps are checked but neither ends the test.
    explicit PeerBase(ManualClock& clock) : session(ui, clock, dir.filePath(QStringLiteral("velarin.ini")))
    {
        session.setBaseDirectory(dir.path());
        base.setBaseDirectory(dir.path());
        EXPECT_TRUE(BaseSchema::createStandardBase(base.engine(), dir.filePath(QStringLiteral("IDEES.MDB")),
                                                   session.reporter(), session.status()));
        EXPECT_TRUE(base.openIdeaBase());
        session.state.trackerOn = false;
    }
    Database& db() { return *base.database(); }

    // Members are constructed in this order: dir and ui must precede session, which the
    // constructor builds from them, and each object exchange refers to sits above it.
    QTemporaryDir dir;
    ScriptedInteraction ui;
    Session session;
    IdeaBase& base = session.ideaBase();
    KeyAnalyzer analyzer;
    RecordingIdeaLinks links;
    IdeaWorkspace ws{session, base, analyzer, links};
    RecordingProgress progress;
    ImportLists lists;
    IdeaExchange exchange{ws, progress, lists};
};

class ExchangeFixture : public IdeaFixture {
protected:
    void SetUp() override
    {
        IdeaFixture::SetUp();
        ASSERT_TRUE(exchangeDir.isValid());
        // Only the path is set; the file appears when a test exports or writes rows by hand.
        exchangeFile = exchangeDir.filePath(QStringLiteral("IDEES.MDB"));
    }

    static void insertIdea(Database& db, const QString& id, const QString& title, double updated, double created = 44000,
                           const QString& keys = QStringLiteral("???"))
    {
        db.execute(QStringLiteral("INSERT INTO Idée (Cluq, Titre, Texte, DteMaj, DteCre, Analyse, DocRef) "
                                  "VALUES (?, ?, 'Texte', ?, ?, ?, ' ')"),
                   {id, title, updated, created, keys});
    }
    static void editIdea(Database& db, const QString& id, const QString& title, double updated)
    {
        db.execute(QStringLiteral("UPDATE Idée SET Titre = ?, DteMaj = ? WHERE Cluq = ?"), {title, updated, id});
    }
    static FieldValue value(Database& db, const QString& sql, const QList<FieldValue>& params = {})
    {
        const auto rows = db.openSnapshot(sql, params);
        // A query with no row gives a null FieldValue instead of an out-of-range read.
        return rows->rows().empty() ? FieldValue() : rows->rows()[0][0];
    }
    static QString titleOf(Database& db, const QString& id)
    {
        return value(db, QStringLiteral("SELECT Titre FROM Idée WHERE Cluq = ?"), {id}).toString();
    }
    static qint64 ideaCount(Database& db) { return value(db, QStringLiteral("SELECT count(*) FROM Idée")).toInt(); }

    Database& db() { return *base.database(); }
    bool exportAll() { return exchange.exportIdeas(exchangeFile); }
    bool importAll() { return exchange.importIdeas(exchangeFile); }

    QTemporaryDir exchangeDir;
    QString exchangeFile;
    RecordingProgress progress;
    ImportLists lists;
    IdeaExchange exchange{ws, progress, lists};
};

} // namespace velarin::test
