// Ideas travelling between two bases through an exchange base, in both directions.
#include "ExchangeFixture.h"
#include "core/ideas/Protection.h"
#include "core/keys/KeyTable.h"
#include "core/storage/PlainTextIndex.h"

namespace velarin::test {
namespace {

class ExchangeTest : public ExchangeFixture {
protected:
    QList<Link> oldVersionLinks(PeerBase& peer, const QString& id)
    {
        // Old versions kept on import are reached as links from the updated idea.
        return LinkStore(peer.base).links(LinkDirection::From, id);
    }
};

TEST_F(ExchangeTest, IdeasGoBothWaysWithoutDuplicatesOrLostVersions)
{
    insertIdea(db(), QStringLiteral("A1"), QStringLiteral("Voyage"), 45000, 44000, QStringLiteral("VOYAGE TRAIN"));
    insertIdea(db(), QStringLiteral("A2"), QStringLiteral("Musique"), 45000);
    ASSERT_TRUE(exportAll());
    // Both ideas are new to the file; exporting again at once finds both already known there.
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{2, 0, 0, 0}));
    ASSERT_TRUE(exportAll());
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{0, 0, 2, 0}));

    PeerBase peer(clock);
    ASSERT_TRUE(peer.exchange.importIdeas(exchangeFile));
    EXPECT_EQ(counted(peer.exchange.counters()), (std::vector<int>{2, 0, 0, 0}));
    // lists.added records identifiers in the order they were imported.
    EXPECT_EQ(peer.lists.added, (QStringList{"A1", "A2"}));
    // Found at once by its keys and its words.
    EXPECT_EQ(KeyTable::ideasWithKey(peer.db(), peer.session.reporter(), QStringLiteral("TRAIN")), QStringList{"A1"});
    // Keys and the plain-text index are brought up to date by the import itself.
    EXPECT_TRUE(peer.db().plainTextIndex()->isCurrent());

    // Both sides change an idea; this side exports, the peer imports keeping old versions.
    editIdea(db(), QStringLiteral("A1"), QStringLiteral("Voyage en train"), 45001);
    editIdea(peer.db(), QStringLiteral("A2"), QStringLiteral("Musique de chambre"), 45002);
    ASSERT_TRUE(exportAll());
    // Only A1 changed on this side since the last export; A2 is still 45000 on both sides.
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{0, 1, 1, 0}));
    clock.set(45003.5);
    ASSERT_TRUE(peer.exchange.importIdeas(exchangeFile));
    // The peer takes A1, newer in the file, and keeps its own A2, whose 45002 beats the file's
    // 45000.
    EXPECT_EQ(counted(peer.exchange.counters()), (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(peer.lists.updated, QStringList{"A1"});
    EXPECT_EQ(titleOf(peer.db(), QStringLiteral("A1")), QStringLiteral("Voyage en train"));
    EXPECT_EQ(titleOf(peer.db(), QStringLiteral("A2")), QStringLiteral("Musique de chambre"));
    // The peer's former A1 survives as a third idea reached by one link of type Ancienne version,
    // keeping its title and its key.
    const QList<Link> found = oldVersionLinks(peer, QStringLiteral("A1"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].type, QStringLiteral("Ancienne version"));
    EXPECT_EQ(found[0].label, QStringLiteral("Idée mise à jour par l'i"));
    EXPECT_EQ(titleOf(peer.db(), found[0].destination), QStringLiteral("Voyage"));
    EXPECT_TRUE(KeyTable::ideasWithKey(peer.db(), peer.session.reporter(), QStringLiteral("VOYAGE"))
                    .contains(found[0].destination));
    EXPECT_EQ(ideaCount(peer.db()), 3);

    // The peer's change comes back; this side overwrites without keeping the old version.
    QFile::remove(exchangeFile);
    ASSERT_TRUE(peer.exchange.exportIdeas(exchangeFile));
    exchange.keepOldVersions = false;
    ASSERT_TRUE(importAll());
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(titleOf(db(), QStringLiteral("A2")), QStringLiteral("Musique de chambre"));
    EXPECT_EQ(ideaCount(db()), 3);
    // No link from A2: with keepOldVersions off, the incoming version overwrites in place.
    EXPECT_TRUE(LinkStore(base).links(LinkDirection::From, QStringLiteral("A2")).isEmpty());
}

TEST_F(ExchangeTest, VersionsAreComparedToTheMinute)
{
    // 45000.5 is noon with no seconds, and the peer's date is half a minute later.
    const double halfMinute = 30.0 / 86400;
    insertIdea(db(), QStringLiteral("B1"), QStringLiteral("Ici"), 45000.5);
    PeerBase peer(clock);
    insertIdea(peer.db(), QStringLiteral("B1"), QStringLiteral("Là-bas"), 45000.5 + halfMinute);
    ASSERT_TRUE(peer.exchange.exportIdeas(exchangeFile));
    ASSERT_TRUE(importAll());
    // A date without seconds is compared to the minute, so both fall on 12:00 and the local idea
    // is kept as known.
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(titleOf(db(), QStringLiteral("B1")), QStringLiteral("Ici"));
}

TEST_F(ExchangeTest, CollidingIdentifierGetsAFreshOneAndLaterUpdatesThatCopy)
{
    insertIdea(db(), QStringLiteral("C1"), QStringLiteral("Mienne"), 45000, 44000);
    PeerBase peer(clock);
    // Same identifier but a different DteCre, so the incoming idea is taken as another one rather
    // than a version of C1.
    insertIdea(peer.db(), QStringLiteral("C1"), QStringLiteral("Sienne"), 45000, 43000);
    ASSERT_TRUE(peer.exchange.exportIdeas(exchangeFile));
    // F00D is queued as the next fresh identifier, so the copy's new name is known in advance.
    ids.next = {QStringLiteral("F00D")};
    ASSERT_TRUE(importAll());
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(titleOf(db(), QStringLiteral("C1")), QStringLiteral("Mienne"));
    EXPECT_EQ(titleOf(db(), QStringLiteral("F00D")), QStringLiteral("Sienne"));
    EXPECT_EQ(lists.added, QStringList{"F00D"});

    // A second import recognises the copy as known instead of making another.
    ASSERT_TRUE(importAll());
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{0, 0, 1, 0}));
    editIdea(peer.db(), QStringLiteral("C1"), QStringLiteral("Sienne revue"), 45001);
    ASSERT_TRUE(peer.exchange.exportIdeas(exchangeFile));
    exchange.keepOldVersions = false;
    ASSERT_TRUE(importAll());
    // The peer's edit of its C1 updates F00D, the copy, and the local C1 stays untouched.
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(titleOf(db(), QStringLiteral("F00D")), QStringLiteral("Sienne revue"));
    EXPECT_EQ(titleOf(db(), QStringLiteral("C1")), QStringLiteral("Mienne"));
    EXPECT_EQ(ideaCount(db()), 2);
}

TEST_F(ExchangeTest, StoppingHalfWayAndFailedCopiesLeaveOnlyWholeIdeas)
{
    PeerBase peer(clock);
    // A key longer than the key table takes: the first idea cannot be imported whole.
    insertIdea(peer.db(), QStringLiteral("D0"), QStringLiteral("Clef trop longue"), 45000, 44000, QString(30, 'K'));
    for (const char* id : {"D1", "D2", "D3", "D4"})
        insertIdea(peer.db(), QString::fromLatin1(id), QStringLiteral("Idée"), 45000);
    ASSERT_TRUE(peer.exchange.exportIdeas(exchangeFile));

    // Stop is pressed at the fourth poll and the question answered Yes; by then D0 has failed and
    // two ideas were added.
    progress.stopAtPoll = 3;
    ui.answers = {Msg::AnswerYes};
    ASSERT_TRUE(importAll());
    EXPECT_EQ(ui.lastText(), ExchangeTexts::kStopQuestion);
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{2, 0, 0, 1}));
    EXPECT_EQ(lists.added.size(), 2);
    EXPECT_EQ(ideaCount(db()), 2);
    // Only the two whole ideas remain, and the progress window is closed again.
    EXPECT_EQ(value(db(), QStringLiteral("SELECT count(*) FROM Idée WHERE Cluq LIKE 'P*' OR Titre = ' '")).toInt(), 0);
    EXPECT_FALSE(progress.shown);
}

TEST_F(ExchangeTest, EditsOfTheShownIdeaSurviveANewerIncomingVersion)
{
    // The shown idea has unsaved edits in the workspace when the import starts.
    const QString id = saveNewIdea(QStringLiteral("Brouillon"));
    ws.commands().keystroke(true);
    ws.idea().title = QStringLiteral("Brouillon corrigé");
    ws.idea().modified = true;
    PeerBase peer(clock);
    // The incoming row shares the identifier and DteCre, so it is the same idea, dated a day after
    // now.
    insertIdea(peer.db(), id, QStringLiteral("Version reçue"), clock.now() + 1,
               field(id, QStringLiteral("DteCre")).toDouble());
    ASSERT_TRUE(peer.exchange.exportIdeas(exchangeFile));

    ASSERT_TRUE(importAll());
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(ws.idea().id, id);
    // The workspace now shows the received version.
    EXPECT_EQ(ws.idea().title, QStringLiteral("Version reçue"));
    const QList<Link> found = LinkStore(base).links(LinkDirection::From, id);
    ASSERT_EQ(found.size(), 1);
    // The unsaved edit is kept as the old version, a separate idea linked from the shown one.
    EXPECT_EQ(titleOf(db(), found[0].destination), QStringLiteral("Brouillon corrigé"));
}

TEST_F(ExchangeTest, OlderReferencesAreMergedNotOverwritten)
{
    // The local reference has an idea newer than those that come with it.
    insertIdea(db(), QStringLiteral("X1"), QStringLiteral("Locale"), 45001);
    db().execute(QStringLiteral("UPDATE Idée SET DocRef = 'R1' WHERE Cluq = 'X1'"));
    db().execute(QStringLiteral("INSERT INTO Référence (DocRef, Titre, Cluqs, Liens) VALUES ('R1', 'Local', 'X1', 1)"));
    PeerBase peer(clock);
    peer.db().execute(QStringLiteral("INSERT INTO Référence (DocRef, Titre, Auteur, Cluqs, Liens) VALUES "
                                     "('R1', 'Distant', 'Hugo', 'Z9  Q8', 2), ('R2', 'Neuve', 'Sand', 'Z9', 1)"));
    insertIdea(peer.db(), QStringLiteral("E1"), QStringLiteral("Une"), 45000);
    insertIdea(peer.db(), QStringLiteral("E2"), QStringLiteral("Deux"), 45000);
    peer.db().execute(QStringLiteral("UPDATE Idée SET DocRef = 'R1' WHERE Cluq = 'E1'"));
    peer.db().execute(QStringLiteral("UPDATE Idée SET DocRef = 'R2' WHERE Cluq = 'E2'"));
    ASSERT_TRUE(peer.exchange.exportIdeas(exchangeFile));
    ASSERT_TRUE(importAll());

    const auto ref = [this](const char* docRef, const char* fieldName) {
        return value(db(), QStringLiteral("SELECT [%1] FROM Référence WHERE DocRef = ?").arg(QLatin1String(fieldName)),
                     {QString::fromLatin1(docRef)})
            .toString()
            .simplified();
    };
    // R1 keeps its local title, gains the author it lacked, lists the ideas naming it here, X1 and
    // E1, and counts them; Z9 and Q8 are dropped.
    EXPECT_EQ(ref("R1", "Titre"), QStringLiteral("Local"));
    EXPECT_EQ(ref("R1", "Auteur"), QStringLiteral("Hugo"));
    EXPECT_EQ(ref("R1", "Cluqs"), QStringLiteral("X1 E1"));
    EXPECT_EQ(ref("R1", "Liens"), QStringLiteral("2"));
    // R2 is new and taken as it came except for its list, rebuilt to the one idea naming it.
    EXPECT_EQ(ref("R2", "Titre"), QStringLiteral("Neuve"));
    EXPECT_EQ(ref("R2", "Cluqs"), QStringLiteral("E2"));
    EXPECT_EQ(ref("R2", "Liens"), QStringLiteral("1"));
}

TEST_F(ExchangeTest, ExportLeavesOutWhatThePersonMayNotReadAndFollowsItsQuery)
{
    insertIdea(db(), QStringLiteral("F1"), QStringLiteral("Ouverte"), 45000);
    insertIdea(db(), QStringLiteral("F2"), QStringLiteral("Secrète"), 45000);
    insertIdea(db(), QStringLiteral("F3"), QStringLiteral("Autre"), 45000);
    // F2 gets a level one above Protection::kSessionAccessLevel, stored scrambled with the program
    // key.
    const ProtectionFlags hidden{Protection::kSessionAccessLevel + 1, false, false, true};
    db().execute(QStringLiteral("UPDATE Idée SET SYSProtFlags = ? WHERE Cluq = 'F2'"),
                 {Protection::scrambledFlags(hidden.pack(), ws.programKey())});

    // The idea on screen goes out as the person left it.
    const QString shown = saveNewIdea(QStringLiteral("Affichée"));
    ws.commands().keystroke(true);
    ws.idea().title = QStringLiteral("Affichée et corrigée");
    ws.idea().modified = true;

    // Answering No ends the export before the file is created.
    ui.answers = {Msg::AnswerNo};
    EXPECT_FALSE(exportAll());
    EXPECT_FALSE(QFileInfo::exists(exchangeFile));
    ui.answers = {Msg::AnswerYes};
    // With Yes the export runs and the query leaves F3 out; F2 counts as failed, while F1 and the
    // shown idea are new.
    ASSERT_TRUE(exchange.exportIdeas(exchangeFile, {QStringLiteral("SELECT * FROM Idée WHERE Cluq <> 'F3'"), {}}));
    EXPECT_EQ(counted(exchange.counters()), (std::vector<int>{2, 0, 0, 1}));
    const auto exported = engine.openDatabase(exchangeFile, {});
    EXPECT_EQ(ideaCount(*exported), 2);
    EXPECT_EQ(titleOf(*exported, QStringLiteral("F1")), QStringLiteral("Ouverte"));
    // The shown idea goes out with the title typed on screen, not the one saved.
    EXPECT_EQ(titleOf(*exported, shown), QStringLiteral("Affichée et corrigée"));
}

} // namespace
} // namespace velarin::test
