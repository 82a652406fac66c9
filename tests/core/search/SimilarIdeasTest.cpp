/*
 * Tests SimilarIdeas, which weights each key by how common it is, ranks the ideas sharing keys
 * with a source text and keeps those close to the best, asking whether to list weaker ideas when
 * none qualifies. The fixture stores 100 ideas with their keys in one transaction and gives the
 * finder a fixed count per key, 0 for any key the map does not list. A file-engine variant runs
 * the command line against the base file.
 */
#include "core/keys/KeyTable.h"
#include "core/search/SimilarIdeas.h"
#include "core/storage/IdeaBaseFixture.h"
#include "core/storage/TransactionGuard.h"
#include "support/CliRunner.h"

#include <map>

namespace velarin::test {
namespace {

// A base of 100 ideas; the key counts are those the analyser would give.
class SimilarIdeasTest : public IdeaBaseOnBothTest {
protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        if (IsSkipped())
            return;
        openStandard();
        Database& db = *base.database();
        TransactionGuard transaction(db);
        const std::map<QString, QString> keys = {{"AA1", "A B"}, {"AA2", "A C"}, {"AA3", "B"}};
        for (int i = 0; i < 100; ++i) {
            const QString id = i < 3 ? QStringLiteral("AA%1").arg(i + 1) : QStringLiteral("BB%1").arg(i);
            // AA1 to AA3 share keys A, B and C among themselves, BB3 to BB12 all hold D, and the
            // remaining ideas hold a key the counts do not name.
            const QString analyse = i < 3 ? keys.at(id) : (i < 13 ? QStringLiteral("D") : QStringLiteral("???"));
            db.execute("PARAMETERS c Text, a Text; INSERT INTO Idée (Cluq, Titre, Texte, Analyse) VALUES (c, 'T', 'x', a)",
                       {id, analyse});
            KeyTable::writeIdeaKeys(db, id, analyse);
        }
        transaction.commit();
        // Run after the commit, so the base's idea count includes the 100 rows just written.
        base.refreshIdeaCount();
    }

    QStringList find(const QString& source, const SimilaritySettings& s, const QString& current = {})
    {
        return similar.findSimilar(source, current, s);
    }
    // Key counts handed to the finder instead of ones read from the base; tests may change them,
    // as G is set further down.
    std::map<QString, int> counts{{"A", 10}, {"B", 20}, {"C", 15}, {"D", 10}, {"E", 30}, {"F", 2}};
    SimilarIdeas similar{base, errors, [this](const QString& k) { return counts.count(k) ? counts[k] : 0; }};
};

// The command line reaches a base file in the fixture's directory.
class SimilarIdeasFileTest : public SimilarIdeasTest {
protected:
    Backend backend() const override { return Backend::File; }
};

TEST_P(SimilarIdeasTest, RanksSharedKeysByWeightAndKeepsThoseNearTheBest)
{
    const SimilaritySettings defaults;
    // With 100 ideas each weight here is 100 minus the key's count: A with 10 gives 90, E with 30
    // gives 70, F with 2 gives 98.
    EXPECT_EQ(similar.weight("A", defaults), 90);
    EXPECT_EQ(similar.weight("E", defaults), 70);
    EXPECT_EQ(similar.weight("F", defaults), 98);

    // E and F are shared with no idea; AA3, which shares only B, is ranked but falls too far below
    // the best to be kept.
    EXPECT_EQ(find("A B E F", defaults), QStringList({"AA1", "AA2"}));
    ASSERT_EQ(similar.ranked().size(), 3u);
    EXPECT_EQ(similar.ranked()[1].rate, 53);
    EXPECT_EQ(similar.ranked()[2].rate, 47);
    EXPECT_EQ(similar.ranked()[0].sharedKeys, QStringList({"A", "B"}));
    // The current idea is left out, so AA3 now makes the list.
    EXPECT_EQ(find("A B", defaults, "AA1"), QStringList({"AA2", "AA3"}));

    SimilaritySettings general;
    general.generalise = true;
    find("A B", general);
    EXPECT_EQ(similar.ranked()[1].identifier, "AA2");
    EXPECT_EQ(similar.ranked()[1].rate, 48); // -90 + 85 / 10 = -81.5, rounded to -82

    SimilaritySettings three;
    three.maxCount = 3;
    // All ten ideas holding D share it equally, and maxCount cuts the list to three.
    EXPECT_EQ(find("D", three).size(), 3);
    SimilaritySettings noCoefficient;
    noCoefficient.minCoeff = 0;
    EXPECT_EQ(find("A B", noCoefficient), QStringList({"AA1"}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_P(SimilarIdeasTest, SaysWhenNothingIsSimilarAndOffersTheWeakerIdeas)
{
    SimilaritySettings flat;
    flat.weighted = false;
    EXPECT_TRUE(find("A B", flat).isEmpty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kNoSimilarIdeaMessage);

    SimilaritySettings strict;
    strict.minimum = 101;
    // The first search is answered no to the question and returns nothing; the second is answered
    // yes and returns the weaker ideas.
    ui.answers = {Msg::AnswerNo, Msg::AnswerYes};
    EXPECT_TRUE(find("A B", strict).isEmpty());
    EXPECT_EQ(find("A B", strict), QStringList({"AA1", "AA2", "AA3"}));
    EXPECT_EQ(ui.messages.back().text, kWeakerIdeasQuestion);
}

} // namespace
} // namespace velarin::test

namespace velarin::test {
namespace {

TEST_P(SimilarIdeasTest, WeakerIdeasAreListedUpToWhatTheListShowsBesideTheCurrentIdea)
{
    Database& db = *base.database();
    TransactionGuard transaction(db);
    for (int i = 0; i < 520; ++i) {
        const QString id = QStringLiteral("CC%1").arg(i);
        db.execute("PARAMETERS c Text; INSERT INTO Idée (Cluq, Titre, Texte, Analyse) VALUES (c, 'T', 'x', 'G')", {id});
        KeyTable::writeIdeaKeys(db, id, QStringLiteral("G"));
    }
    transaction.commit();
    base.refreshIdeaCount();
    counts["G"] = 100;
    SimilaritySettings strict;
    strict.minimum = 101;
    ui.answers = {Msg::AnswerYes};
    // 520 extra ideas share G, and a yes still returns no more than kMaxWeaker of them.
    EXPECT_EQ(find("G", strict).size(), SimilarIdeas::kMaxWeaker);
}

} // namespace
} // namespace velarin::test

namespace velarin::test {
namespace {

TEST_F(SimilarIdeasFileTest, CliListsTheSimilarIdeasWithTheirSharedKeysOrSaysWhy)
{
    // Closed so the command-line program opens the base file itself.
    base.closeIdeaBase();
    auto result = runCli({"similar", dir.path(), "BB3"});
    EXPECT_EQ(result.code, 0) << result.err.toStdString();
    QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);
    // BB3 holds D, shared with the nine ideas BB4 to BB12; each line gives rate, identifier and
    // shared keys.
    EXPECT_EQ(lines.size(), 9);
    EXPECT_EQ(lines.value(0), QStringLiteral("100\tBB9\tD"));
    const struct {
        QStringList args;
        QString message;
    } refusals[] = {
        {{"ABC9"}, "aucune idée n'a l'identificateur"},
        {{"AA1"}, kNoSimilarIdeaMessage},
        {{"--text", " "}, "le texte est vide"},
        {{}, "usage : velarin-cli similar"},
    };
    // Each refusal exits non-zero with its message on the error output.
    for (const auto& r : refusals) {
        result = runCli(QStringList{"similar", dir.path()} + r.args);
        EXPECT_NE(result.code, 0);
        EXPECT_TRUE(result.err.contains(r.message)) << result.err.toStdString();
    }
}

VELARIN_ON_BOTH_ENGINES(SimilarIdeasTest);

} // namespace
} // namespace velarin::test
