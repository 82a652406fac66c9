// The key correction dialog's rules: which buttons work, and what "&Ok" does.
#include "core/keys/KeyAnalyzer.h"
#include "core/keys/KeyCorrection.h"
#include "core/keys/KeyCorrections.h"
#include "core/storage/IdeaBaseFixture.h"
#include "core/storage/pg/PgConnection.h"
#include "core/storage/pg/PgDatabase.h"

#include <stdexcept>

namespace velarin::test {
namespace {

using Mode = KeyCorrection::Mode;

class KeyCorrectionTest : public IdeaBaseOnBothTest {
protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        // When the base fixture has skipped this engine, nothing is opened or seeded, so the test
        // bodies never meet a half-built base.
        if (IsSkipped())
            return;
        openStandard();
        addIdea(QStringLiteral("1A"), {}, QStringLiteral("PARIS LYON"));
        addIdea(QStringLiteral("2B"), {}, QStringLiteral("PARIS"));
        // The Analyse rows are written by hand to match the lists given to addIdea, one row per
        // key per idea, so keyRows starts as "LYON|PARIS|PARIS" once sorted by Cluq and then Clef.
        base.database()->execute(QStringLiteral(
            "INSERT INTO Analyse (Clef, Cluq) VALUES ('PARIS','1A'), ('LYON','1A'), ('PARIS','2B')"));
    }

    // Reads only the first column of each row, trims it so blank padding never affects a
    // comparison, and joins the rows with '|'.
    QString column(const QString& sql)
    {
        QStringList values;
        const auto snapshot = base.database()->openSnapshot(sql);
        for (const auto& row : snapshot->rows())
            values << row[0].toString().trimmed();
        return values.join(QLatin1Char('|'));
    }
    QString keyLists() { return column(QStringLiteral("SELECT Analyse FROM Idée ORDER BY Cluq")); }
    QString keyRows() { return column(QStringLiteral("SELECT Clef FROM Analyse ORDER BY Cluq, Clef")); }

    // The analyzer is declared before corrections so that it is built first, since members are
    // constructed in declaration order.
    KeyAnalyzer analyzer;
    KeyCorrections corrections{base, analyzer};
};

TEST_P(KeyCorrectionTest, ButtonsNeedAKeyAndReplacingANewKey)
{
    // An empty old key disables every mode, even when a new key has been typed.
    KeyCorrection none{QString()};
    none.setNewKey(QStringLiteral("ROME"));
    for (Mode m : {Mode::Remove, Mode::Eliminate, Mode::Replace})
        EXPECT_FALSE(none.modeEnabled(m));

    KeyCorrection c{QStringLiteral("PARIS")};
    EXPECT_TRUE(c.modeEnabled(Mode::Remove));
    EXPECT_TRUE(c.modeEnabled(Mode::Eliminate));
    EXPECT_FALSE(c.modeEnabled(Mode::Replace)) << "while \"&Par:\" is empty";
    c.setNewKey(QStringLiteral("ROME"));
    EXPECT_TRUE(c.modeEnabled(Mode::Replace));
}

TEST_P(KeyCorrectionTest, RemovingOrNoModeChangesNothing)
{
    // Neither None nor Remove touches the base: confirm returns false, corrected stays false, the
    // seeded lists and rows stay as they were, and no message is shown.
    for (Mode m : {Mode::None, Mode::Remove}) {
        KeyCorrection c{QStringLiteral("PARIS")};
        c.setNewKey(QStringLiteral("ROME"));
        c.setMode(m);
        EXPECT_FALSE(c.confirm(corrections, errors));
        EXPECT_FALSE(c.corrected());
    }
    EXPECT_EQ(keyLists(), "PARIS LYON|PARIS");
    EXPECT_EQ(keyRows(), "LYON|PARIS|PARIS");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_P(KeyCorrectionTest, EliminatingAndReplacingCorrectTheBase)
{
    KeyCorrection eliminate{QStringLiteral("LYON")};
    eliminate.setMode(Mode::Eliminate);
    // Eliminating LYON leaves 1A with "PARIS", so both lists read "PARIS" once trimmed.
    EXPECT_TRUE(eliminate.confirm(corrections, errors));
    EXPECT_TRUE(eliminate.corrected());
    EXPECT_EQ(keyLists(), "PARIS|PARIS");

    KeyCorrection replace{QStringLiteral("PARIS")};
    replace.setNewKey(QStringLiteral("ROME"));
    replace.setMode(Mode::Replace);
    // PARIS becomes ROME in both ideas' lists and in both key rows.
    EXPECT_TRUE(replace.confirm(corrections, errors));
    EXPECT_EQ(keyLists(), "ROME|ROME");
    EXPECT_EQ(keyRows(), "ROME|ROME");

    // Replacing without a new key is no correction.
    KeyCorrection noNewKey{QStringLiteral("ROME")};
    noNewKey.setMode(Mode::Replace);
    EXPECT_FALSE(noNewKey.confirm(corrections, errors));
    EXPECT_EQ(keyRows(), "ROME|ROME");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_P(KeyCorrectionTest, ACorrectionRefusedByTheBaseIsNoCorrection)
{
    // With the base closed, the operation fails inside KeyCorrections, and confirm reports that as
    // no correction.
    base.closeIdeaBase();
    KeyCorrection c{QStringLiteral("PARIS")};
    c.setMode(Mode::Eliminate);
    EXPECT_FALSE(c.confirm(corrections, errors));
    EXPECT_FALSE(c.corrected());
}

TEST_P(KeyCorrectionTest, AnUnexpectedFailureIsReportedAndIsNoCorrection)
{
    KeyCorrection c{QStringLiteral("PARIS")};
    c.setNewKey(QStringLiteral("ROME"));
    c.setMode(Mode::Replace);
    // The one-argument operation succeeds and the two-argument one throws. Replace mode reaches
    // the throwing one, and confirm must catch the exception, show one exclamation message with
    // the exception text after a CRLF, and report no correction.
    const KeyCorrection::Operations failing{
        [](const QString&) { return true; },
        [](const QString&, const QString&) -> bool { throw std::runtime_error("disque plein"); }};
    EXPECT_FALSE(c.confirm(failing, errors));
    EXPECT_FALSE(c.corrected());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Erreur pendant le remplacement d'une clef d'analyse:\r\ndisque plein");
    EXPECT_EQ(ui.messages[0].flags, Msg::Exclamation);
}

VELARIN_ON_BOTH_ENGINES(KeyCorrectionTest);

// A correction reads an idea's keys once it holds the idea: a program that
// saved the idea just after the correction found it keeps the keys it added.
// The correction's own statements tell when it has found the idea (the server
// shows each session's last statement).
class ServerKeyCorrectionTest : public KeyCorrectionTest {
protected:
    // Forces the server engine, because the test reads pg_stat_activity and casts the database to
    // PgDatabase.
    Backend backend() const override { return Backend::Server; }
};

TEST_F(ServerKeyCorrectionTest, KeysSavedElsewhereJustAfterTheIdeaWasFoundAreKept)
{
    // A reference dynamic_cast throws std::bad_cast when the database is not a PgDatabase. The
    // backend pid identifies the correcting session in pg_stat_activity.
    PgConnection& correcting = dynamic_cast<PgDatabase&>(*base.database()).connection();
    const qint64 pid = correcting.queryInt(QStringLiteral("SELECT pg_backend_pid()"));
    // The watcher connection only reads activity. The saving is done through a second, separate
    // database handle, other.
    PgConnection watcher(file);
    const auto other = engine.openDatabase(file, {false, false, file});
    bool saved = false;
    base.database()->setRunningCheck([&] {
        const QString last = watcher.queryText(QStringLiteral("SELECT query FROM pg_stat_activity WHERE pid = $1"), {pid});
        // Waits until the correcting session's last statement filters on Cluq, meaning the
        // correction has reached an idea. The saved flag makes the concurrent save happen only
        // once.
        if (saved || !last.contains(QLatin1String("WHERE \"Cluq\" = $1")))
            return;
        saved = true;
        // The other session rewrites 1A's list, adding ROME, while the correction is under way.
        auto rows = other->openTable(QStringLiteral("Idée"));
        rows->setIndex(QStringLiteral("SYSCluqIdx"));
        rows->seek({QStringLiteral("1A")});
        rows->edit();
        rows->setValue(QStringLiteral("Analyse"), QStringLiteral("PARIS LYON ROME"));
        rows->update();
    });
    ASSERT_TRUE(corrections.replaceKey(QStringLiteral("LYON"), QStringLiteral("NICE")));
    // Clears the check so that the statements run by keyLists do not call back into the watcher.
    base.database()->setRunningCheck({});
    EXPECT_TRUE(saved);
    // The correction keeps the ROME saved elsewhere and puts NICE in place of LYON at the end of
    // the list: "PARIS LYON ROME" becomes "PARIS ROME NICE".
    EXPECT_EQ(keyLists(), "PARIS ROME NICE|PARIS");
}

} // namespace
} // namespace velarin::test
