/*
 * Tests BaseOptions, which keeps options as section and variable rows in the open base's
 * SYSProfile table. Lookups ignore letter case. Plain writes replace the value. Item and key
 * additions build separated lists, with key additions gated by the base's clefAuto setting. A
 * read-only base takes no writes and shows no message.
 */
#include "IdeaBaseFixture.h"

#include "core/storage/base/BaseOptions.h"

namespace velarin::test {
namespace {

class BaseOptionsTest : public IdeaBaseFixture {
protected:
    void SetUp() override
    {
        IdeaBaseFixture::SetUp();
        openStandard();
    }
    BaseOptions options{base};
};

TEST_F(BaseOptionsTest, WriteAndReadWhateverTheLetterCase)
{
    // An option that was never set reads as an empty string.
    EXPECT_EQ(options.readOption(QStringLiteral("STD"), QStringLiteral("Clef1")), "");
    EXPECT_TRUE(options.writeOption(QStringLiteral("Perso"), QStringLiteral("Couleur"), QStringLiteral("bleu")));
    // Both section and variable match regardless of case, and the second write replaces the first,
    // so only one SYSProfile row exists afterwards.
    EXPECT_EQ(options.readOption(QStringLiteral("PERSO"), QStringLiteral("couleur")), "bleu");
    EXPECT_TRUE(options.writeOption(QStringLiteral("perso"), QStringLiteral("COULEUR"), QStringLiteral("vert")));
    EXPECT_EQ(options.readOption(QStringLiteral("Perso"), QStringLiteral("Couleur")), "vert");
    // An empty value or an empty section is refused, and the stored value stays as it was.
    EXPECT_FALSE(options.writeOption(QStringLiteral("Perso"), QStringLiteral("Couleur"), QString()));
    EXPECT_FALSE(options.writeOption(QString(), QStringLiteral("Couleur"), QStringLiteral("x")));
    EXPECT_EQ(options.readOption(QStringLiteral("Perso"), QStringLiteral("Couleur")), "vert");
    EXPECT_EQ(base.database()->openSnapshot(QStringLiteral("SELECT Count(*) FROM SYSProfile"))->value(0).toInt(), 1);

    // An over-long name is refused by the base and reported.
    EXPECT_FALSE(options.writeOption(QStringLiteral("Perso"), QString(30, QLatin1Char('n')), QStringLiteral("x")));
    EXPECT_TRUE(ui.lastText().startsWith(
        QStringLiteral("Erreur lors de l'enregistrement d'une option dans la base d'idées.\r\n")));
    EXPECT_TRUE(options.writeOption(QStringLiteral("Perso"), QStringLiteral("Autre"), QStringLiteral("y")));
}

TEST_F(BaseOptionsTest, OptionItemsAreAppendedOnce)
{
    const QString std = QStringLiteral("STD");
    const QString dte = QStringLiteral("DteMaj");
    EXPECT_TRUE(options.addOptionItem(std, dte, QStringLiteral("2026-12-01")));
    EXPECT_EQ(options.readOption(std, dte), "2026-12-01");
    // Adding an item that is already there changes nothing. "dtemaj" names the same variable, so
    // the new date is appended after ";".
    EXPECT_TRUE(options.addOptionItem(std, dte, QStringLiteral("2026-12-01")));
    EXPECT_TRUE(options.addOptionItem(std, QStringLiteral("dtemaj"), QStringLiteral("2026-12-13")));
    EXPECT_EQ(options.readOption(std, dte), "2026-12-01;2026-12-13");
}

TEST_F(BaseOptionsTest, KeyValuesFollowClefAuto)
{
    const QString std = QStringLiteral("STD");
    const QString clef = QStringLiteral("Clef1");
    EXPECT_TRUE(options.addKeyValue(std, clef, QStringLiteral("PARIS")));
    // Each key is stored followed by "; ", trailing separator included.
    EXPECT_EQ(options.readOption(std, clef), "PARIS; ");
    // A key already present in another case is not added again. A key that is only the start of a
    // stored key is added.
    EXPECT_TRUE(options.addKeyValue(std, clef, QStringLiteral("paris"))); // already there in another case
    EXPECT_TRUE(options.addKeyValue(std, clef, QStringLiteral("PAR")));   // only the beginning of a word
    EXPECT_EQ(options.readOption(std, clef), "PARIS; PAR; ");

    IdeaBaseSettings s = base.settings();
    s.clefAuto = QStringLiteral("0");
    base.setSettings(s);
    // With clefAuto set to "0", the call still returns true but stores nothing and shows a warning
    // instead.
    EXPECT_TRUE(options.addKeyValue(std, clef, QStringLiteral("LYON")));
    EXPECT_EQ(options.readOption(std, clef), "PARIS; PAR; ");
    EXPECT_EQ(ui.lastText(), QStringLiteral("Vous avez entré une nouvelle clef, alors qu'une variable d'option "
                                            "l'interdit.\r\nSi vous maintenez cette clef, elle sera bien affectée "
                                            "à l'idée mais n'apparaitra pas dans les listes."));
    EXPECT_TRUE(options.addKeyValue(std, QStringLiteral("Clef2"), QStringLiteral("LYON")));
    // A variable that did not exist stays absent: no row is created for it.
    EXPECT_EQ(options.readOption(std, QStringLiteral("Clef2")), ""); // no row made either
}

TEST_F(BaseOptionsTest, ReadOnlyBaseReceivesNoOption)
{
    base.closeIdeaBase();
    // Reopened in read-only mode.
    base.setMode({false, true});
    ASSERT_TRUE(base.openIdeaBase());
    EXPECT_FALSE(options.writeOption(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")));
    // Adding an item returns true even though nothing is written, while the other two writes
    // return false. None of the three shows a message.
    EXPECT_TRUE(options.addOptionItem(QStringLiteral("STD"), QStringLiteral("DteMaj"), QStringLiteral("2026-12-01")));
    EXPECT_FALSE(options.addKeyValue(QStringLiteral("STD"), QStringLiteral("Clef1"), QStringLiteral("X")));
    EXPECT_EQ(options.readOption(QStringLiteral("STD"), QStringLiteral("DteMaj")), "");
    EXPECT_TRUE(ui.messages.empty());
}

} // namespace
} // namespace velarin::test
