#include "core/dde/ServerCommands.h"
#include "core/dde/ServerHost.h"
#include "core/dde/ServerLog.h"
#include "core/ideas/IdeaFixture.h"
#include "core/richtext/RtfToText.h"
#include "core/shell/DateFormats.h"

#include <QTemporaryDir>

using namespace velarin;
using namespace velarin::test;

namespace {

// The windows as the commands see them: the boxes show the working copy.
class RecordingHost : public ServerHost {
public:
    explicit RecordingHost(IdeaWorkspace& ws) : m_ws(ws) {}
    bool modalWindowOpen() const override { return modal; }
    void bringUpMainWindow() override { ++broughtUp; }
    QString shownTitle() const override { return RtfToText(m_ws.idea().title); }
    QString shownText() const override { return RtfToText(m_ws.idea().text); }
    QString clipboardText() const override { return clipboard; }
    void putClipboardText(const QString& text) override { clipboard = text; }
    void copyShownIdea() override { ++ideaCopies; }
    bool hasSomethingToSend(ServerVerb verb) override { return !nothingFor.contains(verb); }
    bool send(ServerVerb verb, const QString& document) override
    {
        sends.push_back({verb, document});
        return true;
    }

    bool modal = false;
    int broughtUp = 0;
    int ideaCopies = 0;
    QString clipboard = QStringLiteral("avant");
    std::vector<ServerCommand> sends;
    QList<ServerVerb> nothingFor; // the sends with nothing to send

private:
    IdeaWorkspace& m_ws;
};

class ServerCommandsTest : public IdeaFixture {
protected:
    ServerAnswer run(const QString& text) { return commands.execute(text); }

    RecordingHost host{ws};
    ServerLog log;
    ServerCommands commands{ws, host, log};
};

} // namespace

TEST_F(ServerCommandsTest, ReachChecksTheIdentifierFirst)
{
    const QString a = saveNewIdea(QStringLiteral("Première"));
    saveNewIdea(QStringLiteral("Seconde"));
    EXPECT_TRUE(run(QStringLiteral("atteindre {%1}").arg(a.toLower())).accepted());
    EXPECT_EQ(ws.currentIdentifier(), a);
    EXPECT_EQ(host.broughtUp, 1);
    for (const QString& bad : {QStringLiteral("reach{1'; DROP}"), QStringLiteral("reach NEW"),
                               QStringLiteral("reach P1A2B"), QStringLiteral("reach 123456789")}) {
        const ServerAnswer answer = run(bad);
        EXPECT_EQ(answer.kind, ServerAnswer::Refused) << qPrintable(bad);
        EXPECT_TRUE(answer.message.startsWith(QStringLiteral("Identificateur invalide"))) << qPrintable(answer.message);
    }
    EXPECT_EQ(run(QStringLiteral("reach FFFF")).message, QStringLiteral("Idée introuvable : FFFF"));
    EXPECT_EQ(ws.currentIdentifier(), a);
    EXPECT_TRUE(log.text().contains(QStringLiteral("reach FFFF")));
}

TEST_F(ServerCommandsTest, CopiesWhatIsShown)
{
    saveNewIdea(QStringLiteral("Titre <b>&amp;"), QStringLiteral("Le texte"));
    EXPECT_TRUE(run(QStringLiteral("copieridée")).accepted());
    EXPECT_EQ(host.clipboard, QStringLiteral("Titre <b>&amp;\r\nLe texte"));
    EXPECT_TRUE(run(QStringLiteral("copyfield{Titre}")).accepted());
    EXPECT_EQ(host.clipboard, QStringLiteral("Titre <b>&amp;"));
    EXPECT_TRUE(run(QStringLiteral("copyfield{Cluq}")).accepted());
    EXPECT_EQ(host.clipboard, ws.currentIdentifier());
    // An empty field is refused and leaves the clipboard as it was.
    const ServerAnswer empty = run(QStringLiteral("copyfield{Clef1}"));
    EXPECT_EQ(empty.message, QStringLiteral("Le champ Clef1 est vide."));
    EXPECT_EQ(host.clipboard, ws.currentIdentifier());
    EXPECT_TRUE(run(QStringLiteral("copiertout")).accepted());
    EXPECT_EQ(host.ideaCopies, 1);
}

TEST_F(ServerCommandsTest, UnknownFieldIsAnErrorReportedAfterTheAnswer)
{
    saveNewIdea(QStringLiteral("Idée"));
    for (const QString& text : {QStringLiteral("copyfield{Inconnu}"), QStringLiteral("pastefield{Inconnu}")}) {
        const ServerAnswer answer = run(text);
        EXPECT_EQ(answer.kind, ServerAnswer::Refused);
        EXPECT_EQ(answer.report, QStringLiteral("Erreur pendant l'exécution d'une procédure serveur.\r\n3265"));
    }
    EXPECT_TRUE(log.text().contains(QStringLiteral("\nErreur exécution: 3265")));
    EXPECT_TRUE(ui.messages.empty()); // nothing shown while the other program waits
}

TEST_F(ServerCommandsTest, PastedFieldIsCheckedAndKeptByTheNextSave)
{
    const QString a = saveNewIdea(QStringLiteral("Ancien titre"));
    struct Case {
        QString field;
        QString text;
        bool accepted;
    };
    const Case cases[] = {
        {QStringLiteral("Protection"), QStringLiteral("3"), false}, // a number
        {QStringLiteral("Cluq"), QStringLiteral("ABCD"), false},
        {QStringLiteral("SYSObjFile"), QStringLiteral("/tmp/x.png"), false},
        {QStringLiteral("Clef1"), QString(25, u'x'), false},
        {QStringLiteral("DteCre"), QStringLiteral("hier soir"), false},
        {QStringLiteral("Titre"), QString(), false},
        {QStringLiteral("Titre"), QString(129, u't'), false}, // the window's limits
        {QStringLiteral("Texte"), QString(16385, u'x'), false},
        {QStringLiteral("Texte"), QString(3000000, u'x'), false},
        {QStringLiteral("Texte"), QString(16384, u'y'), true},
        {QStringLiteral("Clef1"), QStringLiteral("Collée"), true},
        {QStringLiteral("DteCre"), QStringLiteral("12/03/1996 14:05"), true},
        {QStringLiteral("Titre"), QStringLiteral("Nouveau <titre>"), true},
    };
    for (const Case& c : cases) {
        host.clipboard = c.text;
        const ServerAnswer answer = run(QStringLiteral("collerchamp{%1}").arg(c.field));
        EXPECT_EQ(answer.accepted(), c.accepted) << qPrintable(c.field) << " " << qPrintable(c.text.left(30));
        if (c.text.size() > 128 && !c.accepted) {
            EXPECT_TRUE(answer.message.startsWith(QStringLiteral("Texte trop long pour le champ"))) << c.text.size();
        }
    }
    EXPECT_TRUE(ws.idea().modified);
    ASSERT_TRUE(ws.commands().save());
    EXPECT_EQ(RtfToText(field(a, QStringLiteral("Titre")).toString()), QStringLiteral("Nouveau <titre>"));
    EXPECT_EQ(RtfToText(field(a, QStringLiteral("Texte")).toString()), QString(16384, u'y'));
    EXPECT_EQ(field(a, QStringLiteral("Clef1")).toString(), QStringLiteral("Collée"));
    EXPECT_EQ(formatDisplayDate(field(a, QStringLiteral("DteCre")).toDouble()), QStringLiteral("12 mars 96 14:05"));
    EXPECT_EQ(field(a, QStringLiteral("Protection")).toInt(), 0);
}

TEST_F(ServerCommandsTest, LockedIdeaAndReadOnlyBaseRefusePaste)
{
    const QString free = saveNewIdea(QStringLiteral("Libre"));
    const QString a = saveNewIdea(QStringLiteral("Verrouillée"));
    ASSERT_TRUE(ws.commands().lockChanged(true));
    ASSERT_TRUE(ws.commands().save());
    ASSERT_TRUE(run(QStringLiteral("reach ") + a).accepted());
    host.clipboard = QStringLiteral("Intrus");
    EXPECT_TRUE(run(QStringLiteral("pastefield{Titre}")).message.startsWith(QStringLiteral("L'idée courante ne peut")));
    ASSERT_TRUE(ws.commands().save());
    EXPECT_EQ(RtfToText(field(a, QStringLiteral("Titre")).toString()), QStringLiteral("Verrouillée"));

    ASSERT_TRUE(run(QStringLiteral("reach ") + free).accepted());
    OpenMode mode = base.mode();
    mode.readOnly = true;
    base.setMode(mode);
    EXPECT_TRUE(run(QStringLiteral("pastefield{Titre}")).message.startsWith(QStringLiteral("L'idée courante ne peut")));
    EXPECT_EQ(RtfToText(ws.idea().title), QStringLiteral("Libre"));
}

TEST_F(ServerCommandsTest, BusyAndOverlongCommandsRunNothing)
{
    const QString a = saveNewIdea(QStringLiteral("A"));
    saveNewIdea(QStringLiteral("B"));
    host.modal = true;
    EXPECT_EQ(run(QStringLiteral("reach ") + a).kind, ServerAnswer::Busy);
    host.modal = false;
    {
        BusyGuard busy(session.status(), QStringLiteral("Travail"));
        EXPECT_EQ(run(QStringLiteral("reach ") + a).kind, ServerAnswer::Busy);
    }
    EXPECT_NE(ws.currentIdentifier(), a);
    const ServerAnswer longOne = run(QStringLiteral("reach ") + a + QString(kMaxCommandBytes, u' '));
    EXPECT_EQ(longOne.message, QStringLiteral("Commande trop longue : 4096 octets au plus."));
    EXPECT_EQ(run(QStringLiteral("effacer{Titre}")).message, QStringLiteral("Commande inconnue : effacer"));
}

TEST_F(ServerCommandsTest, SendsGoOnlyToDocumentPaths)
{
    saveNewIdea(QStringLiteral("A"));
    QTemporaryDir out;
    const QString note = out.filePath(QStringLiteral("Anne/Note.RTF"));
    QDir(out.path()).mkdir(QStringLiteral("Anne"));
    EXPECT_TRUE(run(QStringLiteral("sendidea{%1}").arg(note)).accepted());
    EXPECT_TRUE(run(QStringLiteral("envoyerliste")).accepted());
    EXPECT_FALSE(run(QStringLiteral("sendplan {%1}").arg(note)).accepted());
    EXPECT_FALSE(run(QStringLiteral("sendplan{%1}").arg(dirPath() + QStringLiteral("/IDEES.ini"))).accepted());
    ASSERT_EQ(host.sends.size(), 2U);
    EXPECT_EQ(host.sends[0], (ServerCommand{ServerVerb::SendIdea, note}));
    EXPECT_EQ(host.sends[1], (ServerCommand{ServerVerb::SendList, QString()}));
}

TEST_F(ServerCommandsTest, ASendWithNothingToSendIsRefusedBeforeAnyDocumentIsWritten)
{
    saveNewIdea(QStringLiteral("A"));
    QTemporaryDir out;
    host.nothingFor = {ServerVerb::SendPlan, ServerVerb::SendList};
    const struct {
        const char* command;
        const char* message;
    } cases[] = {
        {"sendplan{%1}", "Le plan n'a rien à envoyer."},
        {"envoyerliste{%1}", "La liste n'a aucune idée à envoyer."},
        {"sendlist", "La liste n'a aucune idée à envoyer."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run(QString::fromUtf8(c.command).replace("%1", out.filePath(QStringLiteral("Vide.rtf")))).message,
                  QString::fromUtf8(c.message)) << c.command;
    EXPECT_TRUE(host.sends.empty());
    EXPECT_TRUE(run(QStringLiteral("sendidea{%1}").arg(out.filePath(QStringLiteral("Idee.rtf")))).accepted());
}
