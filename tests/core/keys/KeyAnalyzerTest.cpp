/*
 * Checks how the key analyser turns free text into a key list, each key in upper case followed by
 * a space, chosen by the capital-letter rules, the minimum length, stop words and the known keys.
 * The fixture builds the built-in stop words before each test. Accepted capital words join the
 * known keys, so table cases clear them between runs. Separate tests cover the stop word lists,
 * the known key list's order, counts and capacity, and the upper-case conversion the keys rely on.
 */
#include "core/keys/KeyAnalyzer.h"
#include "core/shell/UpperCase.h"

#include <gtest/gtest.h>

using namespace velarin;

namespace {

struct AnalyzerFixture : ::testing::Test {
    KeyAnalyzer analyzer;
    // false with an empty extra list gives the built-in stop words only.
    void SetUp() override { analyzer.stopWords.build(false, QString()); }
};

TEST_F(AnalyzerFixture, CapitalRulesFollowTheOptions)
{
    struct Case {
        bool initialCapital;
        int minLength;
        QString text;
        QString keys;
    };
    const QString epoque = QStringLiteral("La Belle Époque de l'AFNOR et de la NASA");
    // With initialCapital off only all-capital words count and AFNOR, starting with A, is left
    // out, giving NASA; with it on BELLE and AFNOR are added. Repeats appear once in first-seen
    // order, an apostrophe prefix is dropped, and CRLF splits words while a tab does not.
    const Case cases[] = {
        {false, 4, epoque, "NASA "},
        {true, 4, epoque, "BELLE AFNOR NASA "},
        {true, 4, "Parler Allez Finir", ""},
        {false, 4, "PARLER", "PARLER "},
        {false, 4, "DANS", "DANS "},
        {true, 4, "DANS", ""},
        {false, 4, "ADN", ""},
        {false, 3, "ADN", ""}, // begins with "A": the all-capitals rule leaves it out
        {true, 3, "ADN", "ADN "},
        {false, 3, "BNF", "BNF "},
        {false, 4, "1996 3D 2ÈME", ""},
        {false, 4, "NASA CNES NASA", "NASA CNES "},
        {false, 4, "l'EUROPE", "EUROPE "},
        {true, 4, "CELLE-CI", ""},
        {false, 4, "FINE\r\nDÉBUT", "FINE DÉBUT "},
        {false, 4, "FINE\tDÉBUT", "FINE\tDÉBUT "},
    };
    for (const auto& c : cases) {
        analyzer.options.initialCapital = c.initialCapital;
        analyzer.options.minKeyLength = c.minLength;
        // Accepted capital words become known keys, so without clearing them one case would change
        // the next.
        analyzer.knownKeys.clear();
        EXPECT_EQ(analyzer.analyseText(c.text), c.keys)
            << c.text.toStdString() << " initiale=" << c.initialCapital;
    }
}

TEST_F(AnalyzerFixture, KnownKeysAreFoundInAnyCaseAndTheFinalSIsRemovedOnRequest)
{
    analyzer.knownKeys.addCounted({{"IDÉE", 12}, {"PLAN", 3}});
    // Known keys match in any case, but idées matches IDÉE only once the final S is removed.
    EXPECT_EQ(analyzer.analyseText("les idées du plan"), "PLAN ");
    analyzer.options.removeFinalS = true;
    EXPECT_EQ(analyzer.analyseText("les idées du plan"), "IDÉE PLAN ");
    analyzer.options.removeFinalS = false;
    analyzer.knownKeys.addKnownKey("idées");
    EXPECT_EQ(analyzer.analyseText("idées"), "IDÉES ");
    // Too long is never a key, even when known.
    const QString longWord(25, QLatin1Char('X'));
    analyzer.knownKeys.addKnownKey(longWord);
    // Even as a known key, a 25-character word is over the length allowed and yields nothing.
    EXPECT_EQ(analyzer.analyseText(longWord), "");
}

TEST_F(AnalyzerFixture, AcceptedCapitalWordsBecomeKnownWithCountOne)
{
    analyzer.options.initialCapital = true;
    analyzer.analyseText("Marseille");
    EXPECT_TRUE(analyzer.knownKeys.contains("MARSEILLE"));
    // keyCount ignores case, and a word accepted by a capital rule starts with a count of 1.
    EXPECT_EQ(analyzer.keyCount("marseille"), 1);
    // Now known, the word is a key even in lower case.
    analyzer.options.initialCapital = false;
    EXPECT_EQ(analyzer.analyseText("à marseille"), "MARSEILLE ");
}

TEST_F(AnalyzerFixture, CancelEndsTheAnalysisWithTheKeysFoundSoFar)
{
    int asked = 0;
    // The callback returns true from its third call, and the result keeps NASA and CNES, found
    // before that.
    EXPECT_EQ(analyzer.analyseText("NASA CNES ESA", [&] { return ++asked > 2; }), "NASA CNES ");
}

TEST(StopWords, BuiltInListsCommonNounsAndReadOnlyBases)
{
    const QStringList builtIn = StopWords::builtInWords();
    EXPECT_EQ(builtIn.size(), 309 + 206);
    StopWords words;
    // The extra list is split on semicolons and spaces and put in upper case, with its accents
    // kept.
    words.build(false, "château;manoir  Palais");
    for (const char* w : {"ÇÀ", "CELLE-ÇI", "TOMOROW", "CHÂTEAU", "MANOIR", "PALAIS"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w;
    EXPECT_FALSE(words.contains("MAISON"));
    // A read-only base gets no stop words at all, the extra list included.
    words.build(true, "château");
    EXPECT_EQ(words.size(), 0);
}

TEST_F(AnalyzerFixture, ReadOnlyBaseHasNoStopWordsSoOnlyCapitalRulesApply)
{
    analyzer.stopWords.build(true, QString());
    analyzer.options.initialCapital = true;
    EXPECT_EQ(analyzer.analyseText("Dans Paris"), "DANS PARIS ");
}

TEST(KnownKeys, SourcesOrderCountsAndSkippedItems)
{
    KnownKeys keys;
    keys.addCounted({{"PARIS", 42}, {"LYON", 7}});
    keys.addInitialKeys(" rome ; ;paris;Berlin");
    keys.addValueList("Histoire;1er groupe;0SANS;lyon");
    QStringList order;
    for (const auto& e : keys.entries())
        order << e.key;
    // Order follows the sources: counted keys, then initial keys trimmed with empties and repeats
    // skipped, then the value list, where 1er groupe and the repeated lyon are left out while
    // 0SANS is kept.
    EXPECT_EQ(order, QStringList({"PARIS", "LYON", "ROME", "BERLIN", "HISTOIRE", "0SANS"}));
    EXPECT_EQ(keys.keyCount("paris"), 42);
    // Keys from the initial and value lists count 0, like an unknown key.
    EXPECT_EQ(keys.keyCount("ROME"), 0);
    EXPECT_EQ(keys.keyCount("OSLO"), 0);
    keys.removeKey("lyon");
    EXPECT_FALSE(keys.contains("LYON"));
    EXPECT_EQ(keys.keyCount("BERLIN"), 0);
    EXPECT_EQ(keys.keyCount("PARIS"), 42);
}

TEST(KnownKeys, AddingStopsAtTheCapacity)
{
    KnownKeys keys;
    std::vector<std::pair<QString, int>> many;
    for (int i = 0; i < 200000; ++i)
        many.emplace_back(QStringLiteral("CLEF%1").arg(i, 10, 10, QLatin1Char('0')), 1);
    keys.addCounted(many);
    // Each entry takes 2 + 5 + 14 = 21 characters of the written list.
    const auto n = static_cast<qsizetype>(keys.entries().size());
    // Together these say the entry that first takes the written list past kCapacity is the last
    // one kept.
    EXPECT_GT(1 + n * 21, KnownKeys::kCapacity);
    EXPECT_LE(1 + (n - 1) * 21, KnownKeys::kCapacity);
    keys.addInitialKeys("NOUVELLE");
    // Once the list is full, later sources are refused too.
    EXPECT_FALSE(keys.contains("NOUVELLE"));
}

TEST(UpperCase, AccentedLettersAndNoGrowth)
{
    // Accented letters get their capitals while ß and µ stay as they are, so the text keeps its
    // length.
    EXPECT_EQ(upperCase(QStringLiteral("idée çà œuvre ÿ straße µ")),
              QStringLiteral("IDÉE ÇÀ ŒUVRE Ÿ STRAßE µ"));
}

} // namespace
