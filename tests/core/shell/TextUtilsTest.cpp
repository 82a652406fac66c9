/*
 * Tests the text helpers built on separator sets. CR and LF always separate, whatever the set.
 * nextToken skips leading separators, returns the word, and leaves the rest starting at the
 * separator that ended it. findWord gives the 1-based position of the first whole-word match, or
 * 0. Positions in the range helpers are 1-based too.
 */
#include "core/shell/TextUtils.h"

#include <gtest/gtest.h>

using namespace velarin;

namespace {

const QString kSemicolonSpace = QStringLiteral("; ");

TEST(TextUtils, SeparatorsIncludeLineBreaksWhateverTheSet)
{
    EXPECT_TRUE(isSeparator(u'\r', ""));
    EXPECT_TRUE(isSeparator(u'\n', "x"));
    EXPECT_TRUE(isSeparator(u';', kSemicolonSpace));
    EXPECT_FALSE(isSeparator(u',', kSemicolonSpace));
    EXPECT_FALSE(isSeparator(u'a', ""));
}

TEST(TextUtils, NextTokenConsumesAListInPlace)
{
    QString list = QStringLiteral("  ab;cd");
    // Text and rest are the same string, so each call consumes the list in place; once it is
    // empty, further calls return empty.
    EXPECT_EQ(nextToken(list, list, kSemicolonSpace), "ab");
    EXPECT_EQ(list, ";cd");
    EXPECT_EQ(nextToken(list, list, kSemicolonSpace), "cd");
    EXPECT_EQ(list, "");
    EXPECT_EQ(nextToken(list, list, kSemicolonSpace), "");
    EXPECT_EQ(list, "");
}

TEST(TextUtils, NextTokenCases)
{
    struct Case {
        QString text, separators, token, rest;
    };
    const Case cases[] = {
        {"", ";", "", ""},
        {" ;; ", kSemicolonSpace, "", ""},
        {"mot", ";", "mot", ""},
        {"un\r\ndeux", "", "un", "\r\ndeux"},      // CR LF always separate
        {"été; à", kSemicolonSpace, "été", "; à"}, // accented letters are word letters
        {"a b", ";", "a b", ""},                   // a blank is only a separator when listed
    };
    for (const Case& c : cases) {
        // rest starts non-empty, which shows that nextToken overwrites it even when the token is
        // empty.
        QString rest = "unchanged";
        EXPECT_EQ(nextToken(c.text, rest, c.separators), c.token) << c.text.toStdString();
        EXPECT_EQ(rest, c.rest) << c.text.toStdString();
    }
}

TEST(TextUtils, FindWordNeedsWholeWords)
{
    struct Case {
        QString text, word;
        int position;
    };
    const Case cases[] = {
        {"AB; ABC; ", "AB", 1},
        {"AB; ABC; ", "ABC", 5},
        {"AB; ABC; ", "B", 0},
        {"ABCD", "ABC", 0},
        {"A", "A", 1},
        {"XAB; AB", "AB", 6},  // the first standalone occurrence, past a partial one
        {"AB\r\nCD", "CD", 5}, // a line break ends a word
        {"", "AB", 0},
        {"AB", "", 0},
        {"ab; AB", "AB", 5}, // exact comparison
    };
    for (const Case& c : cases)
        EXPECT_EQ(findWord(c.text, c.word, kSemicolonSpace), c.position)
            << c.text.toStdString() << " / " << c.word.toStdString();
}

TEST(TextUtils, RangeEditing)
{
    struct Case {
        int from, to;
        QString deleted, replaced;
    };
    const QString text = "abcdef";
    // Ranges are inclusive, so 2..3 removes "bc", and bounds are held to the text. When to is
    // below from, nothing is removed and XY goes in before from, so 4..1 puts it after "abc".
    const Case cases[] = {
        {2, 3, "adef", "aXYdef"},
        {1, 2, "cdef", "XYcdef"},
        {0, 2, "cdef", "XYcdef"},  // from below 2 keeps nothing before
        {-5, 1, "bcdef", "XYbcdef"},
        {5, 6, "abcd", "abcdXY"},
        {5, 99, "abcd", "abcdXY"}, // a range reaching the end keeps the part before
        {9, 12, "abcdef", "abcdefXY"},
        {3, 2, "abcdef", "abXYcdef"}, // an empty range inserts
        {4, 1, "abcdef", "abcXYdef"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(deleteRange(text, c.from, c.to), c.deleted) << c.from << ".." << c.to;
        EXPECT_EQ(replaceRange(text, c.from, c.to, "XY"), c.replaced) << c.from << ".." << c.to;
    }
}

TEST(TextUtils, TrimControlKeepsOnlyPrintableAsciiAtTheEnd)
{
    // Trailing characters outside printable ASCII are removed, whether controls, NULs or accented
    // letters, so "café" loses é; leading spaces stay.
    EXPECT_EQ(trimControl(QStringLiteral("IDEES") + QString(3, QChar(0))), "IDEES");
    EXPECT_EQ(trimControl("mot \r\n\t"), "mot");
    EXPECT_EQ(trimControl(" a b~"), " a b~");
    EXPECT_EQ(trimControl("café"), "caf");
    EXPECT_EQ(trimControl("\x01\x02"), "");
}

TEST(TextUtils, YesNoAndUnbracket)
{
    EXPECT_EQ(yesNoText(true), "Oui");
    EXPECT_EQ(yesNoText(false), "Non");
    EXPECT_EQ(unbracket("[Date de création]"), "Date de création");
    EXPECT_EQ(unbracket("[]"), "");
    // Only a name both opened and closed by a bracket loses its brackets.
    EXPECT_EQ(unbracket("["), "[");
    EXPECT_EQ(unbracket("Auteur"), "Auteur");
    EXPECT_EQ(unbracket("Auteur]"), "Auteur]");
}

} // namespace
