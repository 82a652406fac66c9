/*
 * Tests the text side of word search on tables of cases. occurrencesIn lists each start position
 * of a piece in a text. findMatch, given a start of 0 here, gives the position and length of the
 * first occurrence, or -1 and 0 when there is none. foldForSearch gives the folded form used when
 * matchCase is off. The last test checks how WordSearchQuery refuses a current query, with which
 * message, and how it narrows an accepted one.
 */
#include "core/search/WordSearchQuery.h"

#include <gtest/gtest.h>

namespace velarin::test {
namespace {

TEST(WordSearchTextTest, PiecesAreLiteralFoldedUnlessExactAndBoundedByNonLetters)
{
    // Without matchCase, case and accents fold away, so 'ete' finds 'été' at 3; with it, 'ETE'
    // finds nothing. The curly apostrophe matches the straight one, and '*', '?', '#' and brackets
    // are plain characters. wholeWord needs a non-letter or the end of the text on both sides.
    // Occurrences do not overlap, so 'aa' in 'aaaa' gives 0 and 2, and an empty piece finds
    // nothing.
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
    // Folding lowers case, drops accents and spells Œ as oe and ß as ss.
    EXPECT_EQ(foldForSearch(QStringLiteral("ÉtÉ Œ ß")), QStringLiteral("ete oe ss"));
    // Each kind of character: plain letters, Latin-1 ones, a NUL, those beyond, ligatures at either end.
    EXPECT_EQ(foldForSearch(QStringLiteral("ﬁN Ça") + QChar(0) + QStringLiteral("Ÿ Ĉ’Æ\u00a0😀ß")),
              QStringLiteral("fin ca") + QChar(0) + QStringLiteral("y c'ae 😀ss"));
}

TEST(WordSearchTextTest, LigaturesMatchTheirLettersWithoutLetterCaseAndKeepTheirLengthInTheText)
{
    // length counts units of the searched text, not of the piece: 'coeur' in 'cœur' spans 4 units,
    // 'cœur' in 'coeur' spans 5 and 'strasse' in 'Straße' spans 6. 'ur' in 'cœur' is at 2 because
    // œ is one unit.
    const struct {
        const char* text;
        const char* piece;
        bool wholeWord, matchCase;
        int position, length;
    } cases[] = {
        {"Un cœur pur", "coeur", false, false, 3, 4},
        {"Un cœur pur", "coeur", true, false, 3, 4},
        {"Un cœur pur", "coeur", false, true, -1, 0},
        {"Un cœur pur", "cœur", false, true, 3, 4},
        {"Un coeur pur", "cœur", false, false, 3, 5},
        {"ŒUVRE", "oeuvre", false, false, 0, 5},
        {"ex æquo", "AEQUO", false, false, 3, 4},
        {"Straße 5", "strasse", false, false, 0, 6},
        {"la ﬁn", "fin", false, false, 3, 2},
        // Half a ligature is no occurrence.
        {"cœur", "co", false, false, -1, 0},
        {"cœur", "eur", false, false, -1, 0},
        {"cœur", "ur", false, false, 2, 2},
        // Characters outside the basic plane count as two units, as the box counts them.
        {"😀 été 😀", "ÉTÉ 😀", false, false, 3, 6},
        {"a😀b", "😀", true, false, -1, 0},
    };
    for (const auto& c : cases) {
        // In '😀 été 😀' the emoji takes units 0 and 1, so 'ÉTÉ 😀' starts at 3 and spans the 4 units
        // of 'été ' plus 2, 6 in all. In 'a😀b' the emoji lies between letters, so wholeWord
        // refuses it.
        const Occurrence o = findMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.piece), 0, {c.wholeWord, c.matchCase});
        EXPECT_EQ(o.position, c.position) << c.text << " / " << c.piece;
        EXPECT_EQ(o.length, c.length) << c.text << " / " << c.piece;
    }
    // The walk goes on after each occurrence, each found once.
    EXPECT_EQ(occurrencesIn(QStringLiteral("œ oe Œ œ"), QStringLiteral("oe"), {}), (QList<int>{0, 2, 5, 7}));
    // With matchCase, 'oe' no longer matches œ or Œ, leaving only the spelled-out pair at 2.
    EXPECT_EQ(occurrencesIn(QStringLiteral("œ oe Œ œ"), QStringLiteral("oe"), {false, true}), (QList<int>{2}));
}

TEST(WordSearchTextTest, CurrentQueryIsNarrowedOrRefusedWithItsMessage)
{
    EXPECT_EQ(WordSearchQuery::currentQueryRefusal(QStringLiteral("DELETE FROM Idée WHERE (x);")), kNoSelectMessage);
    EXPECT_EQ(WordSearchQuery::currentQueryRefusal(QStringLiteral("SELECT Cluq FROM Idée;")), kNoWhereMessage);
    EXPECT_EQ(WordSearchQuery::currentQueryRefusal(QStringLiteral("PARAMETERS a Text; SELECT Cluq FROM Idée WHERE (a);")),
              kParametersMessage);
    EXPECT_EQ(WordSearchQuery::currentQueryRefusal(QStringLiteral("SELECT Cluq FROM Idée WHERE x = 1;")), kWhereEndMessage);
    // The lowercase query gets the not-a-SELECT message, so the keywords are looked for in
    // capitals.
    EXPECT_EQ(WordSearchQuery::currentQueryRefusal(QStringLiteral("select Cluq from Idée where (x);")), kNoSelectMessage);
    const QString query = QStringLiteral("SELECT Cluq FROM Idée WHERE (Domaine = 'A');");
    EXPECT_FALSE(WordSearchQuery::currentQueryRefusal(query));
    // The narrowing condition joins the existing one with AND, inside its parentheses and before
    // the semicolon.
    EXPECT_EQ(WordSearchQuery::currentQueryQuery(query, QStringLiteral("C")),
              QStringLiteral("SELECT Cluq FROM Idée WHERE (Domaine = 'A' AND C);"));
}

} // namespace
} // namespace velarin::test
