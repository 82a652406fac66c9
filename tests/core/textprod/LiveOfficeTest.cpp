// Ideas sent live into a document that a real LibreOffice holds open, as a
// person's LibreOffice holds the text they are writing: started by the link
// itself on a pipe of the test's own, with a profile under the test's folder.
#include "ComposerFixture.h"
#include "LibreOffice.h"

#include "core/textprod/DocumentPartner.h"
#include "core/textprod/OfficeHelper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>

#include <QDir>

#include <csignal>
#include <memory>
#include <optional>

namespace velarin::test {
namespace {

// Fixture for a real LibreOffice session. The setup writes a small HTML page and converts it to
// Chapitre.odt. It then starts soffice through the partner's own launch, and uses a second helper,
// `person`, to open the document and place the cursor. Tests send through `link`, whose `next` is
// the partner, and read back what LibreOffice saved.
class LiveOfficeTest : public ComposerFixture {
protected:
    // Skips when soffice is not on the path or the helper was not built. The steps run in order:
    // the document must exist before the office is launched, and Connect must succeed before Show,
    // Attach and Place can act on it.
    void SetUp() override
    {
        if (sofficeProgram().isEmpty())
            GTEST_SKIP() << "LibreOffice (soffice) n'est pas installé";
#ifndef VELARIN_OFFICE_HELPER
        GTEST_SKIP() << "velarin-office n'est pas construit (libreoffice-dev absent à la construction)";
#else
        // S9 is the idea that the tests reach and send on their own.
        host.add(QStringLiteral("S9"), QStringLiteral("Seule"), QStringLiteral("Une idée envoyée seule."));
        // The person's document, written by LibreOffice.
        QFile page(path(QStringLiteral("Chapitre.html")));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body><h1>Mon chapitre</h1><p>Le paragraphe de la personne.</p><p>Ce qui suit.</p></body></html>");
        page.close();
        // The conversion keeps its profile under dir/profil, apart from dir/bureau used by the
        // live office, so the converter and the live office never share a profile.
        ASSERT_TRUE(convertWithLibreOffice(dir.path(), QStringLiteral("odt"), dir.path(), {page.fileName()},
                                           QStringLiteral("HTML (StarWriter)")));
        // The converter keeps the base name, so Chapitre.html becomes Chapitre.odt in the same
        // folder.
        document = path(QStringLiteral("Chapitre.odt"));
        ASSERT_TRUE(QFileInfo::exists(document));

        OfficeLaunch launch;
        // The pipe name carries the process id, so two test processes running at once get
        // different pipes.
        launch.pipe = QStringLiteral("velarin-test-") + QString::number(QCoreApplication::applicationPid());
        launch.program = sofficeProgram();
        launch.arguments = {QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--norestore"),
                            QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(path(QStringLiteral("bureau"))).toString()};
        launch.timeoutMs = 240000;
        // The starter keeps the QProcess in `office` so that killOffice can find it and the
        // processes it spawns; it reports only whether the process started.
        launch.starter = [this](const QString& program, const QStringList& arguments) {
            office = std::make_unique<QProcess>();
            office->start(program, arguments);
            return office->waitForStarted();
        };
        // Every command the sender passes to RecordingLink now reaches the partner, which follows
        // the sender's options.
        partner.emplace(QStringLiteral(VELARIN_OFFICE_HELPER), wait, launch);
        partner->follow(sender.options);
        link.next = &*partner;
        // A separate helper plays the person's own actions in LibreOffice, apart from the partner
        // the sender drives.
        person.emplace(QStringLiteral(VELARIN_OFFICE_HELPER));
        // The pipe is kept because `launch` is local to SetUp and savedText must reconnect later.
        pipe = launch.pipe;
        // The person has LibreOffice open on the document, the cursor after their paragraph.
        ASSERT_TRUE(launch.start());
        // Connect is the condition waitUntil waits on, within the same 240 s as the launch; on
        // failure the helper's last answer is printed.
        ASSERT_EQ(wait.waitUntil(QStringLiteral("soffice"), [this] { return ask(OfficeVerb::Connect, pipe); }, launch.timeoutMs),
                  WaitEnd::Ready) << last.text.toStdString();
        ASSERT_TRUE(ask(OfficeVerb::Show, document));
        ASSERT_TRUE(ask(OfficeVerb::Attach, document));
        // Paragraph 1, counting from zero, is "Le paragraphe de la personne.", so later sends land
        // between it and "Ce qui suit.".
        ASSERT_TRUE(ask(OfficeVerb::Place, QStringLiteral("1")));
        ASSERT_TRUE(ask(OfficeVerb::Detach));
#endif
    }
    // Both helpers go first, then the office; killOffice returns at once when no office was
    // started, as in skipped tests.
    void TearDown() override
    {
        person.reset();
        partner.reset();
        killOffice();
    }
    // The office started last, and the program that its starter runs under it.
    void killOffice()
    {
        if (!office)
            return;
        const QString parent = QString::number(office->processId());
        const QDir processes(QStringLiteral("/proc"));
        for (const QString& pid : processes.entryList(QDir::Dirs)) {
            QFile stat(processes.filePath(pid + QStringLiteral("/stat")));
            if (stat.open(QIODevice::ReadOnly) && QString::fromLatin1(stat.readAll()).section(u')', -1).split(u' ').value(2) == parent)
                ::kill(pid.toInt(), SIGKILL);
        }
        office->kill();
        office->waitForFinished(30000);
    }

    // Keeps the whole answer in `last` so that failed assertions can print its text; only
    // OfficeStatus::Ok counts as success.
    bool ask(const QString& verb, const QString& text = {})
    {
        last = person->request(verb, text);
        return last.word == OfficeStatus::Ok;
    }
    // The person saves the document (through LibreOffice) and the test reads
    // it back as LibreOffice writes it as text.
    QStringList savedText()
    {
        EXPECT_TRUE(ask(OfficeVerb::Connect, pipe)) << last.text.toStdString();
        EXPECT_TRUE(ask(OfficeVerb::Attach, document)) << last.text.toStdString();
        EXPECT_TRUE(ask(OfficeVerb::Store)) << last.text.toStdString();
        EXPECT_TRUE(ask(OfficeVerb::Paragraphs)) << last.text.toStdString();
        paragraphs = last.text.split(u'\n');
        EXPECT_TRUE(ask(OfficeVerb::Detach));
        const QString out = path(QStringLiteral("texte"));
        EXPECT_TRUE(convertWithLibreOffice(path(QStringLiteral("lecture")), QStringLiteral("txt:Text (encoded):UTF8"), out, {document}));
        // The converter keeps the base name, so Chapitre.odt becomes texte/Chapitre.txt.
        QStringList lines = textLines(out + QStringLiteral("/Chapitre.txt"));
        lines.removeAll(QString());
        return lines;
    }
    // The paragraph of the document that holds text, as "style|number".
    QString paragraphOf(const QString& text) const
    {
        for (const QString& p : paragraphs)
            if (p.section(u'\t', 2) == text)
                return p.section(u'\t', 0, 0) + u'|' + p.section(u'\t', 1, 1);
        return QStringLiteral("(absent)");
    }

    QString document;
    QString pipe;
    PlainStartWait wait;
    std::unique_ptr<QProcess> office;
    std::optional<DocumentPartner> partner;
    std::optional<OfficeHelper> person;
    OfficeMessage last;
    QStringList paragraphs;
};

// The file's modification time must not change before savedText, since the sends only edit the
// open document. The saved text must hold the expected lines in this order, with the heading
// styles and numbers checked on top.
TEST_F(LiveOfficeTest, AnIdeaAndAPlanArriveAtThePersonsCursorAsNumberedBuiltInHeadings)
{
    const QDateTime written = QFileInfo(document).lastModified();
    ASSERT_TRUE(host.reachIdea(QStringLiteral("S9")));
    ASSERT_TRUE(sender.sendCurrentIdea(document)) << ui.lastText().toStdString();
    ASSERT_TRUE(sender.sendPlan(plan, true, {true, true}, document)) << ui.lastText().toStdString();
    EXPECT_TRUE(ui.messages.empty()) << ui.lastText().toStdString();
    // Nothing was saved behind the person's back.
    EXPECT_EQ(QFileInfo(document).lastModified(), written);

    const QStringList lines = savedText();
    const QStringList expected{QStringLiteral("Le paragraphe de la personne."), QStringLiteral("1. [NP] Seule"),
                               QStringLiteral("Une idée envoyée seule."), QStringLiteral("2. [NP] Alpha"),
                               QStringLiteral("Texte gras et rouge."), QStringLiteral("Second paragraphe."),
                               QStringLiteral("2.1. [NP] Beta"), QStringLiteral("Texte de Beta"),
                               QStringLiteral("2.1.1. [NP] Gamma"), QStringLiteral("3. [NP] Delta"),
                               QStringLiteral("Ce qui suit.")};
    // Each line is searched only after the previous match. A missing line gives -1, which fails
    // EXPECT_GT, and qMax keeps `at` so the remaining lines are still checked in order.
    qsizetype at = -1;
    for (const QString& line : expected) {
        const qsizetype found = lines.indexOf(line, at + 1);
        EXPECT_GT(found, at) << line.toStdString() << "\n" << lines.join(u'\n').toStdString();
        at = qMax(at, found);
    }
    // The paragraphs of the single idea, as the composer writes them.
    const qsizetype seule = paragraphs.indexOf(QStringLiteral("Text body\t\tLe paragraphe de la personne.")) + 1;
    ASSERT_GT(seule, 0) << paragraphs.join(u'\n').toStdString();
    // Four paragraphs follow the person's: the numbered heading, the idea text, an empty
    // "Références idée" paragraph, and one holding the identifier line.
    EXPECT_EQ(paragraphs.mid(seule, 4),
              (QStringList{QStringLiteral("Heading 1\t1.\t[NP] Seule "), QStringLiteral("Standard\t\tUne idée envoyée seule."),
                           QStringLiteral("Références idée\t\t"),
                           QStringLiteral("Références idée\t\tIdée # S9  Création:   Mise à jour: ")}))
        << paragraphs.join(u'\n').toStdString();
    EXPECT_EQ(paragraphOf(QStringLiteral("[NP] Seule ")), QStringLiteral("Heading 1|1."));
    EXPECT_EQ(paragraphOf(QStringLiteral("[NP] Beta ")), QStringLiteral("Heading 2|2.1."));
    EXPECT_EQ(paragraphOf(QStringLiteral("[NP] Gamma ")), QStringLiteral("Heading 3|2.1.1."));
    EXPECT_EQ(paragraphOf(QStringLiteral("Texte gras et rouge.")).section(u'|', 0, 0), QStringLiteral("Standard"));
    // The formatting of the text is kept: bold and red runs, Arial 14.
    const QString content = part(document, QStringLiteral("content.xml"));
    EXPECT_TRUE(content.contains(QStringLiteral("fo:font-weight=\"bold\"")));
    EXPECT_TRUE(content.contains(QStringLiteral("fo:color=\"#ff0000\""))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("fo:font-size=\"14pt\"")));
}

// A single Undo must remove everything one send inserted, leaving only the three paragraphs of the
// HTML page.
TEST_F(LiveOfficeTest, ThePersonUndoesAWholeSendAtOnce)
{
    ASSERT_TRUE(host.reachIdea(QStringLiteral("S9")));
    ASSERT_TRUE(sender.sendCurrentIdea(document)) << ui.lastText().toStdString();
    ASSERT_TRUE(ask(OfficeVerb::Attach, document));
    ASSERT_TRUE(ask(OfficeVerb::Undo)) << last.text.toStdString();
    ASSERT_TRUE(ask(OfficeVerb::Paragraphs));
    // Keeps only the text field of each "style\tnumber\ttext" paragraph.
    const QStringList texts = [this] {
        QStringList out;
        for (const QString& p : last.text.split(u'\n'))
            out << p.section(u'\t', 2);
        return out;
    }();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Mon chapitre"), QStringLiteral("Le paragraphe de la personne."),
                                  QStringLiteral("Ce qui suit.")}));
}

// The plan is written into the closed file, the document is reopened, and one idea is sent live at
// its end. Live numbering must continue from the headings the composer wrote.
TEST_F(LiveOfficeTest, ADocumentStartedByTheComposerNumbersOnWhenContinuedLive)
{
    // The plan written while the document was closed, then opened by the person.
    ASSERT_TRUE(ask(OfficeVerb::Close, document));
    ASSERT_TRUE(sender.sendPlan(plan, true, {true, true}, document)) << ui.lastText().toStdString();
    ASSERT_TRUE(ask(OfficeVerb::Show, document));
    ASSERT_TRUE(ask(OfficeVerb::Attach, document));
    ASSERT_TRUE(ask(OfficeVerb::Paragraphs));
    // The count of '\n' in the paragraph list is the index of the last paragraph: five paragraphs
    // give four newlines and index 4.
    ASSERT_TRUE(ask(OfficeVerb::Place, QString::number(last.text.count(u'\n'))));
    ASSERT_TRUE(ask(OfficeVerb::Detach));

    ASSERT_TRUE(host.reachIdea(QStringLiteral("S9")));
    ASSERT_TRUE(sender.sendCurrentIdea(document)) << ui.lastText().toStdString();
    savedText();
    EXPECT_EQ(paragraphOf(QStringLiteral("[NP] Delta ")), QStringLiteral("Heading 1|2."));
    EXPECT_EQ(paragraphOf(QStringLiteral("[NP] Seule ")), QStringLiteral("Heading 1|3."));
}

// What goes away in the middle of a plan, after the first idea (which the
// person saved): LibreOffice itself, or the document's window.
enum class Loss { OfficeKilled, DocumentClosed };
// gtest uses this to name each parameter in failure messages.
void PrintTo(Loss loss, std::ostream* os) { *os << (loss == Loss::OfficeKilled ? "LibreOffice tué" : "document fermé"); }

class LiveOfficeLossTest : public LiveOfficeTest, public ::testing::WithParamInterface<Loss> {};

// After idea A1 arrives, the person saves, then LibreOffice is killed or the document is closed.
// The next command must fail with one Retry/Cancel message, and after the retry every heading
// appears exactly once.
TEST_P(LiveOfficeLossTest, TheFailedCommandIsAskedAgainAndNothingArrivesTwice)
{
    // The ASSERTs here only end this callback, not the test.
    sender.onIdeaSent = [this](const IdeaToSend& idea, int) {
        if (idea.identifier != u"A1")
            return;
        ASSERT_TRUE(ask(OfficeVerb::Attach, document));
        ASSERT_TRUE(ask(OfficeVerb::Store));
        if (GetParam() == Loss::OfficeKilled)
            killOffice();
        else
            ASSERT_TRUE(ask(OfficeVerb::Close, document)) << last.text.toStdString();
    };
    // The single expected message is answered with Retry.
    ui.answers = {Msg::AnswerRetry};
    EXPECT_TRUE(sender.sendPlan(plan, true, {true, true}, document)) << ui.lastText().toStdString();
    ASSERT_EQ(ui.messages.size(), 1u) << ui.texts().join(u'\n').toStdString();
    const ShownMessage& message = ui.messages.front();
    EXPECT_TRUE(message.text.startsWith(QStringLiteral("La commande [InsertionPara] n'a pu être exécutée\r\n"))) << message.text.toStdString();
    const QString reason = GetParam() == Loss::OfficeKilled ? QStringLiteral("LibreOffice") : QStringLiteral("Le document a été fermé");
    EXPECT_TRUE(message.text.contains(reason)) << message.text.toStdString();
    EXPECT_EQ(message.flags & Msg::kButtonMask, Msg::RetryCancel);

    // A1 was stored before the loss, so any duplicate heading would come from a command sent
    // twice.
    const QStringList lines = savedText();
    for (const char* title : {"[NP] Alpha", "[NP] Beta", "[NP] Gamma", "[NP] Delta"}) {
        const QString t = QString::fromUtf8(title);
        EXPECT_EQ(lines.filter(t).size(), 1) << title << "\n" << lines.join(u'\n').toStdString();
    }
    EXPECT_EQ(lines.filter(QStringLiteral("Texte de Beta")).size(), 1);
}

// Gives each instance a readable name in place of a number.
INSTANTIATE_TEST_SUITE_P(Losses, LiveOfficeLossTest, ::testing::Values(Loss::OfficeKilled, Loss::DocumentClosed),
                         [](const ::testing::TestParamInfo<Loss>& loss) {
                             return loss.param == Loss::OfficeKilled ? "OfficeKilled" : "DocumentClosed";
                         });

} // namespace
} // namespace velarin::test
