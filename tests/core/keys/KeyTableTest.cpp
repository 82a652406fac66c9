/*
 * Tests how KeyTable and KeyCorrections keep the per-idea key lists in Idée and the key rows in
 * Analyse in step, on both engines. The fixture opens a standard base. Its helpers read one idea's
 * rows in table order and one idea's stored list, and addIdeaWithKeys stores the list and then
 * writes the matching rows. With those in agreement, each test writes, counts, looks up, compacts,
 * eliminates or replaces keys and then checks the lists, the rows, the analyzer's word sets and
 * the stored options. Each correction must keep the rows following the list, and a failed
 * correction must leave all of them unchanged.
 */
#include "core/keys/AnalysisLists.h"
#include "core/keys/KeyCorrections.h"
#include "core/keys/KeyTable.h"
#include "core/shell/AppSettings.h"
#include "core/storage/base/BaseMaintenance.h"
#include "core/storage/base/BaseOptions.h"
#include "core/storage/DbError.h"
#include "core/storage/IdeaBaseFixture.h"

namespace velarin::test {
namespace {

class KeyTableTest : public IdeaBaseOnBothTest {
protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        if (IsSkipped())
            return;
        openStandard();
    }
    // Dereferences the base's database, so every helper needs the base to be open.
    Database& db() { return *base.database(); }

    // The key rows of one idea, in table order.
    QStringList keyRows(const QString& cluq)
    {
        QStringList keys;
        const auto rows = db().openSnapshot(
            QStringLiteral("SELECT Clef FROM Analyse WHERE Cluq = ? ORDER BY _rowid_"), {cluq}); // table order on both engines
        for (const auto& r : rows->rows())
            keys << r[0].toString();
        return keys;
    }
    QString keyList(const QString& cluq)
    {
        const auto rows =
            db().openSnapshot(QStringLiteral("SELECT Analyse FROM Idée WHERE Cluq = ?"), {cluq});
        // Returns a null QString when no idea has this identifier, so a missing idea compares
        // equal to QString().
        return rows->rows().empty() ? QString() : rows->rows()[0][0].toString();
    }
    void addIdeaWithKeys(const QString& cluq, const QString& keys)
    {
        // The list goes in with the idea first and the rows follow from the same text, so the two
        // agree before any correction runs.
        addIdea(cluq, {}, keys);
        KeyTable::writeIdeaKeys(db(), cluq, keys);
    }
};

TEST_P(KeyTableTest, IdeaKeysAreRewrittenInOrderAndTheEmptyMarkLeavesNone)
{
    // Keys are upper-cased and split on runs of blanks, keeping order and duplicates: "  paris
    // Lyon PARIS" gives PARIS, LYON, PARIS.
    KeyTable::writeIdeaKeys(db(), "1A", "  paris  Lyon PARIS");
    EXPECT_EQ(keyRows("1A"), QStringList({"PARIS", "LYON", "PARIS"}));
    KeyTable::writeIdeaKeys(db(), "1A", "???");
    EXPECT_TRUE(keyRows("1A").isEmpty());
    // A 25-character key is rejected with a DbError rather than being cut.
    EXPECT_THROW(KeyTable::writeIdeaKeys(db(), "1A", QString(25, QLatin1Char('X'))), DbError);
}

TEST_P(KeyTableTest, CountsIdeasWithKeyAndTheKeyListReadTheTable)
{
    addIdeaWithKeys("1A", "PARIS LYON");
    addIdeaWithKeys("2B", "PARIS");
    // The counts come from the rows: PARIS appears under 1A and 2B, and LYON only under 1A.
    EXPECT_EQ(KeyTable::keyCounts(db()), KeyCounts({{"PARIS", 2}, {"LYON", 1}}));

    EXPECT_EQ(KeyTable::ideasWithKey(db(), errors, " paris"), QStringList({"2B", "1A"})); // the last written first
    // An unknown key yields an empty list and a message naming the key upper-cased.
    EXPECT_TRUE(KeyTable::ideasWithKey(db(), errors, "oslo").isEmpty());
    EXPECT_EQ(ui.lastText(), "La clef OSLO n'est pas répertoriée dans le système d'analyse");

    EXPECT_EQ(KeyTable::fillKeyList(db(), errors, status).first(), "PARIS");
    // fillKeyList leaves the status no longer busy once it returns.
    EXPECT_FALSE(status.busy());
}

TEST_P(KeyTableTest, CompactionRebuildsTheTable)
{
    addIdea("1A", {}, "PARIS LYON");
    addIdea("2B", {}, "PARIS");
    addIdea("P3C", {}, "ROME"); // provisional: removed by compaction
    // VIEILLE matches no word of 1A's list, so it is a stale row that compaction must drop.
    db().execute(QStringLiteral("INSERT INTO Analyse (Clef, Cluq) VALUES ('VIEILLE', '1A')"));
    base.setMode({true, false});
    BaseMaintenance maintenance(base);
    // Hooks the key-table rebuild into this maintenance run. The single scripted Yes answers the
    // question compaction asks.
    KeyTable::connectCompaction(maintenance, base);
    ui.answers = {Msg::AnswerYes};
    ASSERT_TRUE(maintenance.compactBase()) << ui.lastText().toStdString();
    // Compaction may leave the base closed, so it is reopened before reading.
    if (!base.isOpen()) {
        ASSERT_TRUE(base.openIdeaBase());
    }
    // The provisional idea and the stale row are gone.
    EXPECT_EQ(KeyTable::keyCounts(db()), KeyCounts({{"PARIS", 2}, {"LYON", 1}}));
    EXPECT_EQ(KeyTable::ideasWithKey(db(), errors, "lyon"), QStringList({"1A"}));
}

TEST_P(KeyTableTest, EliminatingAKeyChangesIdeasTableListsAndOptions)
{
    addIdeaWithKeys("1A", "PARIS LYON ROME ");
    // LYONNAIS starts with LYON but is a separate key, and it must survive the elimination.
    addIdeaWithKeys("2B", "LYONNAIS ");
    addIdeaWithKeys("3C", "LYON");
    BaseOptions(base).writeOption("ANALYSE", "ClefsInitiales", "LYON;NICE");
    KeyAnalyzer analyzer;
    // Loads the analysis lists, including the ClefsInitiales option just written, so the analyzer
    // knows LYON before it is eliminated.
    AnalysisLists::load(analyzer, base, AppSettings(clock, dir.filePath("profil.ini")));
    ASSERT_TRUE(analyzer.knownKeys.contains("LYON"));

    KeyCorrections corrections(base, analyzer);
    // The key is trimmed and upper-cased before use, so " lyon " matches LYON.
    ASSERT_TRUE(corrections.eliminateKey(" lyon "));
    EXPECT_EQ(keyList("1A"), "PARIS ROME ");
    EXPECT_EQ(keyList("2B"), "LYONNAIS ");
    EXPECT_EQ(keyList("3C"), "???") << "an idea left without keys keeps the empty mark";
    EXPECT_TRUE(keyRows("3C").isEmpty());
    EXPECT_EQ(keyRows("2B"), QStringList({"LYONNAIS"}));
    EXPECT_FALSE(analyzer.knownKeys.contains("LYON"));
    // LYON leaves the initial-key option "LYON;NICE" and is appended in lower case, followed by
    // ';', to NomsCommuns.
    EXPECT_EQ(BaseOptions(base).readOption("ANALYSE", "ClefsInitiales"), "NICE");
    EXPECT_EQ(BaseOptions(base).readOption("ANALYSE", "NomsCommuns"), "lyon;");

    // A later idea mentioning Lyon gets no such key, also after the base is reopened.
    analyzer.options.initialCapital = true;
    EXPECT_EQ(analyzer.analyseText("Lyon et Marseille"), "MARSEILLE ");
    KeyAnalyzer reopened;
    reopened.options.initialCapital = true;
    // A fresh analyzer rebuilt from the base alone still drops Lyon, so the elimination is stored
    // in the base, not only in the first analyzer.
    AnalysisLists::buildStopWords(reopened, base);
    EXPECT_EQ(reopened.analyseText("Lyon"), "");
}

TEST_P(KeyTableTest, ReplacingAKeyDoesNotAddItTwice)
{
    // 1A already holds ROME, so a naive replacement would give it ROME twice.
    addIdeaWithKeys("1A", "PARIS LYON ROME ");
    addIdeaWithKeys("2B", "PARIS LYON ");
    KeyAnalyzer analyzer;
    AnalysisLists::buildKnownKeys(analyzer, base);
    ASSERT_TRUE(KeyCorrections(base, analyzer).replaceKey("lyon", "rome"));
    EXPECT_EQ(keyList("1A"), "PARIS ROME ");
    EXPECT_EQ(keyList("2B").split(' ', Qt::SkipEmptyParts), QStringList({"PARIS", "ROME"}));
    EXPECT_TRUE(keyRows("2B").contains("ROME"));
    EXPECT_FALSE(analyzer.knownKeys.contains("LYON"));
    EXPECT_TRUE(analyzer.knownKeys.contains("ROME"));
    // The replaced key becomes a stop word in the analyzer.
    EXPECT_TRUE(analyzer.stopWords.contains("LYON"));
}

TEST_P(KeyTableTest, AKeyRepeatedInAHandTypedListIsCorrectedEveryTime)
{
    const struct {
        // An empty newKey means the case eliminates LYON instead of replacing it.
        const char* newKey; // empty: eliminate
        const char* list;
        QStringList keys;
    } cases[] = {
        {"", "LYON PARIS LYON", {"PARIS"}},
        {"ROME", "LYON PARIS LYON", {"PARIS", "ROME"}},
        {"ROME", "LYON ROME LYON", {"ROME"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // Each case starts from empty tables, so rows left by an earlier case cannot leak into the
        // next.
        db().execute(QStringLiteral("DELETE * FROM Idée"));
        db().execute(QStringLiteral("DELETE * FROM Analyse"));
        addIdeaWithKeys("1A", c.list);
        KeyAnalyzer analyzer;
        KeyCorrections corrections(base, analyzer);
        const QString newKey = QString::fromUtf8(c.newKey);
        ASSERT_TRUE(newKey.isEmpty() ? corrections.eliminateKey("LYON") : corrections.replaceKey("LYON", newKey));
        // Every LYON is corrected, and ROME appears only once: "LYON ROME LYON" becomes "ROME".
        EXPECT_EQ(keyList("1A").split(' ', Qt::SkipEmptyParts), c.keys);
        EXPECT_EQ(keyRows("1A"), c.keys) << "the rows follow the list";
    }
}

TEST_P(KeyTableTest, FailedCorrectionLeavesTheBaseUnchanged)
{
    addIdeaWithKeys("1A", "PARIS LYON ");
    KeyAnalyzer analyzer;
    // A replacement longer than a key can be fails inside the transaction.
    EXPECT_FALSE(KeyCorrections(base, analyzer).replaceKey("LYON", QString(30, QLatin1Char('Z'))));
    // The message opens with the fixed sentence and a CRLF, followed by the error text.
    EXPECT_TRUE(ui.lastText().startsWith(
        "Erreur pendant le remplacement d'une clef. La base d'idées reste inchangée.\r\n"));
    EXPECT_EQ(keyList("1A"), "PARIS LYON ");
    EXPECT_EQ(keyRows("1A"), QStringList({"PARIS", "LYON"}));
    // The analyzer is updated only after the base change succeeds, so LYON does not become a stop
    // word.
    EXPECT_FALSE(analyzer.stopWords.contains("LYON"));
}

VELARIN_ON_BOTH_ENGINES(KeyTableTest);

} // namespace
} // namespace velarin::test
