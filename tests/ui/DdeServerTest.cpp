// Two programs on one session bus (the tests run under dbus-run-session):
// velarin-dde drives one of them, the other follows its current idea.
#include "ModalAnswers.h"
#include "OutlineBase.h"

#include "core/ideas/IdeaClipboardText.h"
#include "core/shell/MainLoop.h"
#include "core/shell/SettingKeys.h"
#include "ui/dde/DdeServer.h"
#include "ui/dde/ServerWindow.h"
#include "ui/mainwindow/DesktopClipboard.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/richtext/RichTextBox.h"
#include "ui/shell/ProgramShell.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>

#include <gtest/gtest.h>

using namespace velarin;
using namespace velarin::test;

namespace {

// Lets events run until the condition holds; false after a generous limit.
bool waitUntil(const std::function<bool()>& condition)
{
    // Twenty seconds in all, far longer than any command should take.
    const QDeadlineTimer limit(20000);
    while (!condition()) {
        if (limit.hasExpired())
            return false;
        // Runs events for up to 20 ms per pass, so the programs' windows and bus replies go on
        // while the test waits.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

struct Dde {
    // -1 stays when the tool did not end within the limit.
    int status = -1;
    QString error;
};

// velarin-dde run to its end, the programs answering meanwhile.
Dde runDde(const QString& name, const QString& command)
{
    QProcess process;
    // VELARIN_DDE gives the tool's path; it gets the bus name after --name and one command.
    process.start(QStringLiteral(VELARIN_DDE), {QStringLiteral("--name"), name, command});
    const bool ended = waitUntil([&] { return process.state() == QProcess::NotRunning; });
    EXPECT_TRUE(ended) << qPrintable(command);
    // The exit code is read only once the process has ended; stderr is trimmed so messages compare
    // without their line end.
    return {ended ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardError()).trimmed()};
}

// The name of the test program on the bus: one of its own, since test
// programs run side by side on one bus.
const QString kName = QStringLiteral("velarin_test_dde_%1").arg(QCoreApplication::applicationPid());

struct Program {
    explicit Program(const QString& profileText = {})
    {
        // Each Program writes its own profile, empty unless the test passes settings, so it starts
        // from known settings.
        QDir().mkpath(files.root.filePath("config"));
        if (QFile profile(files.root.filePath("config/velarin.ini")); profile.open(QIODevice::WriteOnly))
            profile.write(profileText.toUtf8());
        shell = std::make_unique<ui::ProgramShell>(clock, files.root.filePath("config/velarin.ini"));
        EXPECT_TRUE(shell->start({files.outline}));
        // One pass of the loop carries out what the windows requested while starting, before the
        // test drives the program.
        shell->loop().tick(); // what the windows asked for at start is done
    }
    ~Program() { shell.reset(); }

    QString id() { return shell->ideas().currentIdentifier(); }
    QString title() { return shell->mainWindow()->titleBox()->text(); }

    OutlineBase files;
    // A fixed clock, so times the program reads do not depend on when the test runs.
    ManualClock clock{45000.5};
    std::unique_ptr<ui::ProgramShell> shell;
};

class DdeServerTest : public ::testing::Test {
protected:
    // The bus name derives from the application name, so each test runs under kName and the
    // earlier name, captured in m_name when the fixture is built, comes back afterwards.
    void SetUp() override { QCoreApplication::setApplicationName(kName); }
    void TearDown() override { QCoreApplication::setApplicationName(m_name); }

private:
    QString m_name = QCoreApplication::applicationName();
};

} // namespace

TEST_F(DdeServerTest, ScriptsDriveTheSecondProgram)
{
    Program first;
    Program second;
    // The first program takes "org.velarin." plus kName.
    ASSERT_EQ(first.shell->dde().busName(), QStringLiteral("org.velarin.") + kName);
    // The second program on the same name gets "2" appended, which is why scripts address it as
    // kName + '2'.
    ASSERT_EQ(second.shell->dde().busName(), first.shell->dde().busName() + u'2');
    const QString name = kName + u'2';

    // Moving away from 1A2B first makes the reach below visible; the identifier is given in lower
    // case and read back upper case.
    ASSERT_TRUE(second.shell->ideas().changeIdea(QStringLiteral("NEW")));
    EXPECT_EQ(runDde(name, QStringLiteral("reach{1a2b}")).status, 0);
    EXPECT_EQ(second.id(), QStringLiteral("1A2B"));
    EXPECT_EQ(runDde(name, QStringLiteral("copyidea")).status, 0);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Première partie\n")));
    // The whole idea, as "Copier l'idée" puts it: its text form and the private form beside it.
    EXPECT_EQ(runDde(name, QStringLiteral("copiertout")).status, 0);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("IDEA={1A2B}Tit={Première partie}")));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QLatin1String(IdeaClipboardText::kMimeType)));

    // The angle brackets and ampersand check that a pasted field keeps the text literally.
    QGuiApplication::clipboard()->setText(QStringLiteral("Titre <collé> & gardé"));
    EXPECT_EQ(runDde(name, QStringLiteral("pastefield{Titre}")).status, 0);
    EXPECT_EQ(second.title(), QStringLiteral("Titre <collé> & gardé"));
    EXPECT_EQ(runDde(name, QStringLiteral("copierchamp{Titre}")).status, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Titre <collé> & gardé"));

    // Status 1 with a message on stderr means the program refused the command; status 2, below,
    // means no program answered the name.
    const Dde numeric = runDde(name, QStringLiteral("pastefield{Protection}"));
    EXPECT_EQ(numeric.status, 1);
    EXPECT_EQ(numeric.error, QStringLiteral("Le champ Protection ne peut pas être modifié par une autre application."));
    // Once the idea is locked, a paste into an ordinary field is refused as well.
    ASSERT_TRUE(second.shell->ideas().commands().lockChanged(true));
    const Dde locked = runDde(name, QStringLiteral("pastefield{Titre}"));
    EXPECT_EQ(locked.status, 1);
    EXPECT_TRUE(locked.error.startsWith(QStringLiteral("L'idée courante ne peut pas être modifiée"))) << qPrintable(locked.error);

    // An unknown command is refused by name.
    EXPECT_EQ(runDde(name, QStringLiteral("effacer{Titre}")).error, QStringLiteral("Commande inconnue : effacer"));
    EXPECT_EQ(runDde(QStringLiteral("personne"), QStringLiteral("reach{1A2B}")).status, 2);
    // The log keeps refused commands too, each on its own line.
    EXPECT_TRUE(second.shell->dde().log().text().contains(QStringLiteral("\npastefield{Protection}")));
}

TEST_F(DdeServerTest, BusyWhileAMessageBoxWaitsAndRepliesBeforeReports)
{
    Program program;
    ASSERT_TRUE(program.shell->ideas().changeIdea(QStringLiteral("NEW")));
    Dde busy;
    {
        ModalAnswers answers({[&](QDialog& box) {
            // The tool runs while the box is still modal, so the program answers busy instead of
            // carrying out the reach.
            busy = runDde(kName, QStringLiteral("reach{1A2B}"));
            box.reject();
        }});
        program.shell->session().reporter().showMessage(QStringLiteral("Une question ?"), Msg::OkCancel);
    }
    EXPECT_EQ(busy.status, 1);
    EXPECT_EQ(busy.error, ServerCommands::kBusyMessage);
    // The refused reach left the current idea where it was.
    EXPECT_NE(program.id(), QStringLiteral("1A2B"));

    // The report of a failed command shows once the other program has its answer.
    QProcess process;
    bool answeredFirst = false;
    QString report;
    ModalAnswers answers({[&](QDialog& dialog) {
        // Waiting inside the report's dialog for the tool to end shows that the tool had its reply
        // while the report was still open.
        answeredFirst = waitUntil([&] { return process.state() == QProcess::NotRunning; });
        auto& box = static_cast<QMessageBox&>(dialog);
        report = box.text();
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        box.reject();
    }});
    process.start(QStringLiteral(VELARIN_DDE), {QStringLiteral("--name"), kName, QStringLiteral("copyfield{Inconnu}")});
    ASSERT_TRUE(waitUntil([&] { return answers.done(); }));
    EXPECT_TRUE(answeredFirst);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(report, QStringLiteral("Erreur pendant l'exécution d'une procédure serveur.\r\n3265"));
}

TEST_F(DdeServerTest, AQuestionWaitsForThePersonAndTheCallerHearsTheOutcomeBeforeTheNotices)
{
    Program program;
    QProcess process;
    bool waitingDuringQuestion = false;
    bool answeredBeforeNotice = false;
    QString notice;
    ModalAnswers answers({[&](QDialog& dialog) {
        // The first dialog is the question about the missing model; the tool is still running
        // while the person is asked.
        waitingDuringQuestion = process.state() != QProcess::NotRunning;
        EXPECT_TRUE(static_cast<QMessageBox&>(dialog).text().startsWith(QStringLiteral("Ne trouve pas ")));
        dialog.reject();
    },
                          [&](QDialog& dialog) { // the send failed
                              // The notice of the failed send may appear before the tool has
                              // ended; the flag turns true only if it ends while the notice is
                              // open.
                              answeredBeforeNotice = process.state() == QProcess::NotRunning
                                  || waitUntil([&] { return process.state() == QProcess::NotRunning; });
                              notice = static_cast<QMessageBox&>(dialog).text();
                              dialog.accept();
                          }});
    // No model to make the new document from: the send asks the person.
    program.shell->session().settings().setText(BaseKeys::Texte::DefautDoc, program.files.root.filePath("Absent.rtf"));
    const QString document = program.files.root.filePath(QStringLiteral("Nouveau.rtf"));
    process.start(QStringLiteral(VELARIN_DDE), {QStringLiteral("--name"), kName, QStringLiteral("sendidea{%1}").arg(document)});
    ASSERT_TRUE(waitUntil([&] { return answers.done(); }));
    EXPECT_TRUE(waitingDuringQuestion);
    EXPECT_TRUE(answeredBeforeNotice);
    EXPECT_FALSE(notice.isEmpty());
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()).trimmed(),
              QStringLiteral("L'envoi au traitement de texte n'a pas abouti."));
    // The failed send leaves no document behind.
    EXPECT_FALSE(QFileInfo::exists(document));
}

TEST_F(DdeServerTest, HotSpotFollowsAnotherProgramUntilItLeaves)
{
    auto leader = std::make_unique<Program>();
    Program follower;
    ASSERT_TRUE(leader->shell->ideas().changeIdea(QStringLiteral("NEW")));
    ASSERT_TRUE(follower.shell->ideas().changeIdea(QStringLiteral("NEW")));
    // The link names the leader's bus name, kName, which it took by starting first; the clipboard
    // takes ownership of the data.
    auto* link = new QMimeData;
    link->setData(DesktopClipboard::kLinkType, (kName + QStringLiteral("|System!FicheNum")).toUtf8());
    QGuiApplication::clipboard()->setMimeData(link);
    ui::ServerWindow& window = follower.shell->dde().window();
    // Clicking the link box reads the link from the clipboard and the caption turns to the unlink
    // text.
    window.linkBox()->click();
    EXPECT_EQ(window.linkBox()->text(), ui::ServerWindow::kUnlinkCaption);

    ASSERT_TRUE(leader->shell->ideas().changeIdea(QStringLiteral("1A2B")));
    // The hot spot shows the leader's idea first; the follower's own current idea changes only on
    // later passes of its loop.
    ASSERT_TRUE(waitUntil([&] { return window.hotSpot()->text() == QStringLiteral("1A2B"); }));
    // The loop's passes carry the request out.
    EXPECT_TRUE(waitUntil([&] { return follower.id() == QStringLiteral("1A2B"); }));

    QString broken;
    ModalAnswers answers({[&](QDialog& dialog) {
        broken = static_cast<QMessageBox&>(dialog).text();
        dialog.reject();
    }});
    // Destroying the leader takes its name off the bus, which the follower reports as a broken
    // link.
    leader.reset();
    ASSERT_TRUE(waitUntil([&] { return answers.done(); }));
    EXPECT_EQ(broken, QStringLiteral("Rupture de la liaison avec le point chaud."));
    EXPECT_FALSE(window.linkBox()->isChecked());
    EXPECT_EQ(window.linkBox()->text(), ui::ServerWindow::kBrokenCaption);
    EXPECT_TRUE(follower.shell->dde().log().text().endsWith(QStringLiteral("\nRupture de la liaison avec le point chaud.")));
}

TEST_F(DdeServerTest, SettingSwitchesTheServerOff)
{
    // ServeurDDE=0 in the profile leaves the program without a bus name, so the tool finds nobody
    // and exits with 2.
    Program program(QStringLiteral("[Velarin]\nServeurDDE=0\n"));
    EXPECT_TRUE(program.shell->dde().busName().isEmpty());
    EXPECT_EQ(runDde(kName, QStringLiteral("reach{1A2B}")).status, 2);
}

TEST_F(DdeServerTest, HotSpotRefusesWhatIsNotALinkToAProgram)
{
    Program program;
    ui::ServerWindow& window = program.shell->dde().window();
    struct Case {
        QString link;
        QString message;
    };
    // An empty link, a text without the name separator, and a name no program holds each give
    // their own message.
    const Case cases[] = {
        {QString(), QStringLiteral("Pas de liaison DDE en attente.")},
        {QStringLiteral("rien"), QStringLiteral("Format DDE inconnu ou incomplet.")},
        {QStringLiteral("absent|System!FicheNum"),
         QStringLiteral("Erreur au cours la tentative d'établissement de la liaison DDE sur le point chaud:\r\n"
                        "Aucun programme ne répond sous le nom org.velarin.absent.")},
    };
    for (const Case& c : cases) {
        // New data each pass, since the clipboard owns and replaces what it held.
        auto* data = new QMimeData;
        data->setData(DesktopClipboard::kLinkType, c.link.toUtf8());
        QGuiApplication::clipboard()->setMimeData(data);
        QString shown;
        {
            // The braces confine each ModalAnswers to one click, so each case answers only its own
            // message.
            ModalAnswers answers({[&](QDialog& dialog) {
                shown = static_cast<QMessageBox&>(dialog).text();
                dialog.reject();
            }});
            window.linkBox()->click();
        }
        EXPECT_EQ(shown, c.message);
        // Every refused link leaves the box unchecked.
        EXPECT_FALSE(window.linkBox()->isChecked()) << qPrintable(c.link);
    }
}
