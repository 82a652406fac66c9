// Identifiers, the text scrambler, the protection flags and levels, the idea
// clipboard text.
#include "core/ideas/CurrentIdea.h"
#include "core/ideas/IdGenerator.h"
#include "core/ideas/IdeaClipboardText.h"
#include "core/ideas/Protection.h"
#include "core/ideas/TextCipher.h"
#include "core/shell/TextDecoding.h"
#include "core/shell/AppSettings.h"
#include "core/shell/ErrorReporter.h"
#include "support/ScriptedInteraction.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Lets GoogleTest print QString values as quoted text in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace velarin::test {
namespace {

TEST(IdGeneratorTest, RandomIdentifiersKeepTheirFormAndVary)
{
    IdGenerator ids;
    // Accepted form: two to eight hex digits, upper case only, with nothing before or after.
    const QRegularExpression form(QStringLiteral("^[0-9A-F]{2,8}$"));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString id = ids.randomHexId();
        EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    // Of 200 draws more than 190 must differ, which allows a few repeats but catches a generator
    // stuck on a few values.
    EXPECT_GT(seen.size(), 190);
    // Provisional identifiers start with a P, which the lookup rule below rejects.
    EXPECT_TRUE(ids.provisionalId().startsWith(QLatin1Char('P')));
}

TEST(IdGeneratorTest, LookupIdentifiers)
{
    const struct {
        const char* id;
        bool lookup;
    } cases[] = {{"", false},         {"0", false},        {"0000", false},      {"XYZ", false},
                 {"P1A2B", false},    {"PB", false},       {"1A2B", true},       {"00F", true},
                 {"3G", false},       {"a1", false},       {"0Z1", false},       {"NEW", false},
                 {"F", false},        {"FFFFFFFF", true},  {"1FFFFFFFF", false}, {"1A 2B", false},
                 {"../../x", false},  {"a'b;--", false},   {" 1A2B", false},     {"1A2B\n", false}};
    // The table gives the lookup rule: two to eight upper-case hex digits, not all zeros, with no
    // prefix, space, padding, line end or lower case; "F" is too short and "1FFFFFFFF" too long.
    for (const auto& c : cases)
        EXPECT_EQ(IdGenerator::isLookupId(QString::fromUtf8(c.id)), c.lookup) << c.id;
}

TEST(TextCipherTest, EveryCodeComesBackAndTildeBecomesASpace)
{
    QString all;
    int high = 0;
    // Builds a text from every code from 1 to 255 except the tilde, mapped through Windows-1252,
    // and counts the codes from 128 up.
    for (int code = 1; code <= 255; ++code) {
        if (code == '~')
            continue;
        all += QChar(windows1252ToUnicode(static_cast<quint8>(code)));
        high += code >= 128 ? 1 : 0;
    }
    // An eight-character key, a one-character key and a longer key with accented letters show the
    // round trip does not depend on the key's length.
    for (const QString& key : {QStringLiteral("Mv8#Nt2q"), QStringLiteral("K"), QStringLiteral("clé très longue")}) {
        const QString scrambled = TextCipher::scramble(all, key);
        // The expected length is the text plus four salt characters plus one more per high code:
        // 254 characters with 128 high ones give 254 + 4 + 128 = 386.
        EXPECT_EQ(scrambled.size(), all.size() + 4 + high);
        EXPECT_EQ(TextCipher::unscramble(scrambled, key), all);
    }
    // A tilde is not restored but comes back as a space, which is why the loop above leaves it
    // out.
    EXPECT_EQ(TextCipher::unscramble(TextCipher::scramble(QStringLiteral("a~b"), QStringLiteral("k1")),
                                     QStringLiteral("k1")),
              QStringLiteral("a b"));
}

TEST(TextCipherTest, SaltMakesEachScrambleDifferentAndShortTextsPassUnchanged)
{
    const QString key = QStringLiteral("Mv8#Nt2q");
    // The same text and key are scrambled twice, so only the random salt can make the results
    // differ.
    const QString a = TextCipher::scramble(QStringLiteral("517"), key);
    const QString b = TextCipher::scramble(QStringLiteral("517"), key);
    EXPECT_EQ(a.size(), b.size());
    // Four salt characters from 126 values each: a repeat is all but impossible.
    EXPECT_NE(a, b);
    // A different key does not give the text back.
    EXPECT_NE(TextCipher::unscramble(a, QStringLiteral("autre clé")), QStringLiteral("517"));
    // Texts of up to four characters, no longer than the salt, are returned unchanged by
    // unscramble.
    for (const QString& s : {QString(), QStringLiteral(" "), QStringLiteral("abcd")})
        EXPECT_EQ(TextCipher::unscramble(s, key), s);
    // With an empty key, unscramble returns its input unchanged.
    EXPECT_EQ(TextCipher::unscramble(a, QString()), a);
    // With an empty key the scrambled text is the four salt characters followed by the input as it
    // is.
    EXPECT_EQ(TextCipher::scramble(QStringLiteral("xy"), QString()).mid(4), QStringLiteral("xy"));
}

TEST(ProtectionFlagsTest, PackingAndUnpacking)
{
    const ProtectionFlags level2{2, false, false, true};
    EXPECT_EQ(level2.pack(), 517);
    const ProtectionFlags back = ProtectionFlags::unpack(517);
    EXPECT_EQ(back.level, 2);
    EXPECT_FALSE(back.locked);
    EXPECT_FALSE(back.signedMark);
    EXPECT_TRUE(back.analysisAllowed);
    // A negative level is packed too, and this case fixes the result at 4.
    EXPECT_EQ((ProtectionFlags{-1, true, true, false}).pack(), 4);
    // Level 9 with all three flags set survives a pack and unpack unchanged.
    const ProtectionFlags all = ProtectionFlags::unpack(ProtectionFlags{9, true, true, true}.pack());
    EXPECT_EQ(all.level, 9);
    EXPECT_TRUE(all.locked && all.signedMark && all.analysisAllowed);
}

class ProtectionSettingsTest : public ::testing::Test {
protected:
    // Points the base settings at the temporary directory, so no test touches a real base.
    void SetUp() override { settings.setBaseDirectory(dir.path()); }
    QTemporaryDir dir;
    ManualClock clock;
    // Declared after dir and clock, which it uses, since members are initialised in declaration
    // order.
    AppSettings settings{clock, dir.filePath(QStringLiteral("velarin.ini"))};
};

TEST_F(ProtectionSettingsTest, LevelNamesSkipEmptyMentions)
{
    // With nothing stored, the four built-in names come back.
    EXPECT_EQ(Protection::levelNames(settings),
              QStringList({"Non protégé", "Reservé industrie", "Confidentiel industrie", "Confidentiel personnel"}));
    // Blanking Mention1 drops the second default name and Mention7 adds one at the end, so the
    // list follows the mention numbers and skips empty ones.
    settings.writeBaseSetting(u"Protection", u"Mention1", QString());
    settings.writeBaseSetting(u"Protection", u"Mention7", QStringLiteral("Secret"));
    EXPECT_EQ(Protection::levelNames(settings),
              QStringList({"Non protégé", "Confidentiel industrie", "Confidentiel personnel", "Secret"}));
}

TEST_F(ProtectionSettingsTest, ProgramKeyIsABaseSettingWithTheBuiltInDefault)
{
    // With nothing stored the built-in default key is returned; a stored ClefProgramme replaces
    // it.
    EXPECT_EQ(Protection::programKey(settings), QStringLiteral("Mv8#Nt2q"));
    settings.writeBaseSetting(u"Protection", u"ClefProgramme", QStringLiteral("AutreClé"));
    EXPECT_EQ(Protection::programKey(settings), QStringLiteral("AutreClé"));
}

TEST(IdeaClipboardTextTest, BuildAndReadBack)
{
    ScriptedInteraction ui;
    ManualClock clock;
    ErrorReporter errors(ui, clock);
    CurrentIdea idea;
    // The title is RTF; the clipboard text keeps only its plain words.
    idea.title = QStringLiteral("{\\rtf1\\ansi Titre {\\b gras}\\par}");
    idea.text = QStringLiteral("un texte } coupé");
    idea.keyList = QStringLiteral("PARIS LYON");
    // Each key line's third field is trimmed when building, giving Europe, and an empty field
    // gives an empty class.
    idea.keyLines = {{"Clef1", "Clef1", " Europe "}, {"Clef2", "Clef2", ""}};
    const QString text = IdeaClipboardText::build(idea, QStringLiteral("NEW"));
    // Entries run as Name={value}, a closing brace inside a value is escaped with a backslash, and
    // classes are numbered from C0.
    EXPECT_EQ(text, QStringLiteral("IDEA={NEW}Tit={Titre gras}Tex={un texte \\} coupé}Any={PARIS LYON}C0={Europe}C1={}"));
    // Read back, a value holding "}" is whole and the entries after it are read.
    const std::optional<ClipboardIdea> read =
        IdeaClipboardText::read(IdeaClipboardText::build(idea, QStringLiteral("1A")), errors);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->text, QStringLiteral("un texte } coupé"));
    EXPECT_EQ(read->classes, QStringList({QStringLiteral("Europe"), QString()}));
    EXPECT_TRUE(ui.messages.empty());
    // When a value has no closing brace, the test expects read still to return a result with empty
    // keys, and a message naming the entry where the text broke off.
    EXPECT_EQ(IdeaClipboardText::read(QStringLiteral("IDEA={1A}Tit={}Tex={}Any={PARIS"), errors)->keys, QString());
    EXPECT_EQ(ui.lastText(), QStringLiteral("Données du presse-papiers corrompues. Délimiteur: Any"));
}

} // namespace
} // namespace velarin::test
