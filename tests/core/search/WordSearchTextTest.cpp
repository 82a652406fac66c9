#include "core/search/WordSearchQuery.h"

#include <gtest/gtest.h>

namespace velarin::test {
namespace {

TEST(WordSearchTextTest, PiecesAreLiteralFoldedUnlessExactAndBoundedByNonLetters)
{
    const struct {
        const char* text;
        const char* piece;
        bool wholeWord, matchCase;
        QList<int> expected;
    } cases[] = {
        {"Un été à Noël", "ete", false, false, {3}},
        {"Un été à Noël", "ETE", false, true, {}},
        {"Un été à Noël", "été", false, true, {3}},
        {"ÉTÉ comme été", "Été", false, false, {0, 10}},
        {"noel, NOËL", "Noël", false, false, {0, 6}},
        {"l’idée de l'idée", "l'idée", false, false, {0, 10}},
        {"a*b a?b a#b [ab]", "*", false, false, {1}},
        {"a*b a?b a#b [ab]", "?", false, false, {5}},
        {"a*b a?b a#b [ab]", "[ab]", false, false, {12}},
        {"axb a1b", "a#b", false, false, {}},
        {"mot, mots\nmot", "mot", true, false, {0, 10}},
        {"mot", "mot", true, false, {0}},
        {"amot motb", "mot", true, false, {}},
        {"aaaa", "aa", false, false, {0, 2}},
        {"x", "", false, false, {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(occurrencesIn(text, QString::fromUtf8(c.piece), {c.wholeWord, c.matchCase}), c.expected)
            << c.text << " / " << c.piece;
    }
    EXPECT_EQ(foldForSearch(QStringLiteral("ÉtÉ Œ ß")).size(), 7);
}

TEST(WordSearchTextTest, CurrentQueryIsNarrowedOrRefusedWithItsMessage)
{
    EXPECT_EQ(WordSearchQuery::currentQueryRefusal(QStringLiteral("DELETE FROM Idée WHERE (x);")), kNoSelectMessage);
    EXPECT_EQ(WordSearchQuery::currentQueryRefusal(QStringLiteral("SELECT Cluq FROM Idée;")), kNoWhereMessage);
    EXPECT_EQ(WordSearchQuery::currentQueryRefusal(QStringLiteral("PARAMETERS a Text; SELECT Cluq FROM Idée WHERE (a);")),
              kParametersMessage);
    EXPECT_EQ(WordSearchQuery::currentQueryRefusal(QStringLiteral("SELECT Cluq FROM Idée WHERE x = 1;")), kWhereEndMessage);
    EXPECT_EQ(WordSearchQuery::currentQueryRefusal(QStringLiteral("select Cluq from Idée where (x);")), kNoSelectMessage);
    const QString query = QStringLiteral("SELECT Cluq FROM Idée WHERE (Domaine = 'A');");
    EXPECT_FALSE(WordSearchQuery::currentQueryRefusal(query));
    EXPECT_EQ(WordSearchQuery::currentQueryQuery(query, QStringLiteral("C")),
              QStringLiteral("SELECT Cluq FROM Idée WHERE (Domaine = 'A' AND C);"));
}

} // namespace
} // namespace velarin::test
