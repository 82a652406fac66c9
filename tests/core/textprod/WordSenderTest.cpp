// The execute strings of a send, in the order and the spellings of each Word version.
#include "SendFixture.h"

#include "core/textprod/WordSender.h"

namespace velarin::test {
namespace {

// send builds a WordSender on the recording link for one Word version and returns only the strings
// that one idea sends. When asked, it also passes back the send's result.
class WordSenderTest : public SendFixture {
protected:
    QStringList send(const IdeaToSend& idea, const QString& version, int level = 0, bool* result = nullptr)
    {
        link.sent.clear();
        WordSender words(link, session.reporter(), options, version);
        const bool ok = words.sendIdea(idea, level);
        if (result)
            *result = ok;
        return link.sent;
    }
    IdeaToSend idea(const QString& text = QStringLiteral("Le texte"))
    {
        // Idea 1A2B is added to the host with the given text, then given a protection level and
        // fixed dates, so the pasted strings are known in advance.
        host.add(QStringLiteral("1A2B"), QStringLiteral("Le titre"), text);
        IdeaToSend i = host.ideas.value(QStringLiteral("1A2B"));
        i.protectionName = QStringLiteral("Confidentiel industrie");
        i.created = QStringLiteral("01 jan 25 10:00");
        i.updated = QStringLiteral("02 fév 25 11:30");
        return i;
    }
    SendOptions options;
};

TEST_F(WordSenderTest, SpellsEachStepOfASendInEveryWordVersion)
{
    struct Case {
        const char* version;
        const char* paragraph;
        const char* style;
        const char* field;
        const char* referenceStyle;
    };
    // At level 1 each version sends a paragraph, the "titre 2" style, the legal numbering field
    // and the title with its protection initials, then the text between paragraphs and the
    // reference style. Version 1 creates styles where version 2 applies them, and version 6 also
    // respells the paragraph and field commands.
    const Case cases[] = {
        {"1", "[InsérerPara]", "[FormatStyles .Nom = \"titre 2\",.Créer = 1]", "[InsèreChamp .Champ = \"NumLglAuto\"]",
         "[FormatStyles .Nom = \"Références idée\",.Créer = 1]"},
        {"2", "[InsérerPara]", "[FormatStyle .Nom = \"titre 2\",.Appliquer = 1]", "[InsèreChamp .Champ = \"NumLglAuto\"]",
         "[FormatStyle .Nom = \"Références idée\",.Appliquer = 1]"},
        {"6", "[InsertionPara]", "[FormatStyle .Nom = \"titre 2\",.Appliquer = 1]",
         "[InsertionChamp .Champ = \"NumLglAuto\"]", "[FormatStyle .Nom = \"Références idée\",.Appliquer = 1]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const QString para = QString::fromUtf8(c.paragraph);
        EXPECT_EQ(send(idea(), QString::fromUtf8(c.version), 1),
                  (QStringList{para, QString::fromUtf8(c.style), QString::fromUtf8(c.field), "paste: [CI] Le titre ", para,
                               "paste: Le texte", para, QString::fromUtf8(c.referenceStyle)}));
        // Each string is read back by the composer as the step it spells.
        const auto read = WordCommands::read(QString::fromUtf8(c.style));
        // The style command of every version, including the FormatStyles spelling of version 1,
        // parses back as an ApplyStyle step on "titre 2".
        ASSERT_TRUE(read);
        EXPECT_EQ(read->step, WordStep::ApplyStyle);
        EXPECT_EQ(read->argument, "titre 2");
    }
}

TEST_F(WordSenderTest, AnObjectFailsItsStepInVersionOneWithoutACommand)
{
    IdeaToSend i = idea();
    // The trailing space in the file name is gone from version 6's command. Version 1 has no
    // object command, so its send fails without sending one.
    i.objectFile = QStringLiteral("/tmp/objet.wav ");
    options.object = true;
    bool ok = true;
    const QStringList sent = send(i, QStringLiteral("1"), 0, &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(sent.join(u'\n').contains(u"Objet"));
    EXPECT_TRUE(send(i, QStringLiteral("6")).contains("[Insertion Objet .NomFichier = \"/tmp/objet.wav\"]"));
}

TEST_F(WordSenderTest, TitleInitialsFollowTheProtectionOption)
{
    struct Case {
        bool protection;
        const char* level;
        const char* title;
    };
    // The initials "CI" come from the level name, while level "ND" or protection switched off
    // leaves empty brackets. The title is the fourth string sent.
    const Case cases[] = {{true, "Confidentiel industrie", "paste: [CI] Le titre "},
                          {true, "ND", "paste: [] Le titre "},
                          {false, "Confidentiel industrie", "paste: [] Le titre "}};
    for (const Case& c : cases) {
        options.protection = c.protection;
        IdeaToSend i = idea();
        i.protectionName = QString::fromUtf8(c.level);
        EXPECT_EQ(send(i, QStringLiteral("6")).at(3), QString::fromUtf8(c.title)) << c.level;
    }
}

TEST_F(WordSenderTest, WithoutLegalNumberingTheTitleIsStillPasted)
{
    // Without legal numbering no field is sent, and at level 0 the style is "titre 1", so the
    // title comes third.
    options.legalNumbering = false;
    const QStringList sent = send(idea(), QStringLiteral("6"));
    EXPECT_FALSE(sent.join(u'\n').contains(u"NumLglAuto"));
    EXPECT_EQ(sent.mid(0, 3), (QStringList{"[InsertionPara]", "[FormatStyle .Nom = \"titre 1\",.Appliquer = 1]",
                                            "paste: [CI] Le titre "}));
}

TEST_F(WordSenderTest, AnEmptyTextSendsBothParagraphsAndNoPaste)
{
    // A text of one space counts as empty, so the two paragraphs around it are sent with nothing
    // pasted between them.
    const QStringList sent = send(idea(QStringLiteral(" ")), QStringLiteral("6"));
    EXPECT_EQ(sent.mid(4), (QStringList{"[InsertionPara]", "[InsertionPara]",
                                         "[FormatStyle .Nom = \"Références idée\",.Appliquer = 1]"}));
}

TEST_F(WordSenderTest, TitlesOnlyWithIdentifierAndReferenceSendOneLinePerIdea)
{
    options.titlesOnly = true;
    options.identifier = true;
    options.reference = true;
    IdeaToSend i = idea();
    // The empty middle field still takes its tab, which leaves two tabs between Dupont and
    // Voyages.
    i.referenceFields = QStringList{QStringLiteral("Dupont"), QString(), QStringLiteral("Voyages")};
    const QStringList sent = send(i, QStringLiteral("6"));
    // In titles-only mode an idea gives just the Normal style, the title, and one line with the
    // identifier, dates and reference fields.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0], "[FormatStyle .Nom = \"Normal\",.Appliquer = 1]");
    EXPECT_EQ(sent[1], "paste: \r\nLe titre");
    EXPECT_EQ(sent[2], "paste: \r\n\t1A2B\t01 jan 25 10:00\t02 fév 25 11:30Référence: \tDupont\t\tVoyages\r\n");
}

TEST_F(WordSenderTest, TheReferenceBlockListsIdentifierKeysAndReference)
{
    options.identifier = true;
    options.managedKeys = true;
    options.reference = true;
    IdeaToSend i = idea();
    // Lieu has no value and is left out of the keys. The empty reference field is skipped, leaving
    // Dupont and Voyages one space apart.
    i.managedKeys = {{QStringLiteral("Auteur"), QStringLiteral("Marie")}, {QStringLiteral("Lieu"), QString()}};
    i.referenceFields = QStringList{QStringLiteral("Dupont"), QString(), QStringLiteral("Voyages")};
    WordSender words(link, session.reporter(), options, QStringLiteral("6"));
    EXPECT_EQ(words.referenceBlock(i), "Idée # 1A2B  Création: 01 jan 25 10:00  Mise à jour: 02 fév 25 11:30\r\n"
                                       "Auteur:Marie;  Dupont Voyages");
    i.referenceFields.reset(); // a reference that is not found ends the block
    EXPECT_EQ(words.referenceBlock(i), "Idée # 1A2B  Création: 01 jan 25 10:00  Mise à jour: 02 fév 25 11:30\r\n"
                                       "Auteur:Marie; ");
}

TEST_F(WordSenderTest, AFailedCommandIsReportedAndFailsTheSend)
{
    // Only the field command is refused. The user is shown its text and the link's error, joined
    // by CRLF.
    class Refusing : public RecordingLink {
        bool execute(const QString& command, QString& error) override
        {
            error = QStringLiteral("refusé");
            return !command.contains(u"InsertionChamp");
        }
    } refusing;
    WordSender words(refusing, session.reporter(), options, QStringLiteral("6"));
    EXPECT_FALSE(words.sendIdea(idea(), 0));
    EXPECT_EQ(ui.lastText(), "La commande [InsertionChamp .Champ = \"NumLglAuto\"] n'a pu être exécutée\r\nrefusé");
}

} // namespace
} // namespace velarin::test
