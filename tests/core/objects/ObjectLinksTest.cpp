// Files linked to ideas: linking, showing and unlinking through the companion
// program, with a program that records what it is asked.
#include "core/ideas/IdeaFixture.h"

#include "core/objects/ObjectFiles.h"
#include "core/objects/ObjectLinks.h"
#include "core/objects/ObjectProgramConsent.h"
#include "core/shell/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velarin::test {
namespace {

// What a recording program shares with the test: the commands it received in order, the file name
// it reports, and a failure text that makes every command fail while set.
struct ProgramRecord {
    QStringList commands;
    QString current; // the file it names when asked
    QString failure; // its error text for every command, when set
};

// Logs each command as text into the shared record and succeeds only when the record holds no
// failure text.
class RecordingProgram : public ObjectServer {
public:
    explicit RecordingProgram(ProgramRecord& record) : m_record(record) {}
    bool open(const QString& file, QString& error) override { return run("Open " + file, error); }
    bool play(const QString& file, QString& error) override { return run("Play " + file, error); }
    // Reports the record's file even when the command then fails, and logs the request as
    // SendFileName.
    bool currentObject(QString& file, QString& error) override
    {
        file = m_record.current;
        return run(QStringLiteral("SendFileName"), error);
    }

private:
    bool run(const QString& command, QString& error)
    {
        m_record.commands << command;
        error = m_record.failure;
        return m_record.failure.isEmpty();
    }
    // Held by reference, so every program the connector hands out writes into the connector's one
    // record. A test can therefore read or change it between calls.
    ProgramRecord& m_record;
};

class RecordingConnector : public ObjectServerConnector {
public:
    // Logs each request as "app|topic". While refusals stays above zero, it counts one down and
    // fails with a message, so a test can make the first n attempts fail and the later ones
    // succeed.
    std::unique_ptr<ObjectServer> connect(const QString& appName, const QString& topic, QString& error) override
    {
        asked << appName + "|" + topic;
        if (refusals > 0) {
            --refusals;
            error = QStringLiteral("aucun programme ne répond");
            return nullptr;
        }
        return std::make_unique<RecordingProgram>(record);
    }
    ProgramRecord record;
    QStringList asked;
    int refusals = 0;
};

class RecordingView : public ObjectLinkView {
public:
    // Keeps the last indicator state the links code asked for.
    void showObjectIndicator(bool shown) override { indicator = shown; }
    bool indicator = false;
};

class ObjectLinksTest : public IdeaFixture {
protected:
    // The base names the program "tavole" and its use is already agreed for this base, so
    // connecting asks no question. An empty image.png is created so that the reported file exists.
    void SetUp() override
    {
        IdeaFixture::SetUp();
        writeIni("Tavole", "AppName", "tavole");
        ObjectProgramConsent(session.settings(), session.reporter()).record(dirPath(), "tavole", true);
        objectFile = dir.filePath("image.png");
        QFile touched(objectFile);
        ASSERT_TRUE(touched.open(QIODevice::WriteOnly));
        // Linking takes the program's current file, so by default ideas link to that image.
        connector.record.current = objectFile;
    }
    // A saved idea, shown again as the program shows it.
    QString linkedIdea()
    {
        // Links the program's current file to a new idea, then saves so that the field is written.
        const QString id = saveNewIdea(QStringLiteral("Avec objet"));
        EXPECT_TRUE(ws.changeIdea(id));
        links.linkObject();
        EXPECT_TRUE(ws.saver().saveIdea(ws.rows(), false, true, true));
        return id;
    }

    RecordingConnector connector;
    RecordingView view;
    // Declared after the connector and the view, so both are built before links takes them; ws
    // comes from the fixture base.
    ObjectLinks links{ws, connector, view};
    QString objectFile;
};

TEST_F(ObjectLinksTest, ALinkedObjectIsStoredOpenedOncePerIdeaAndUnlinked)
{
    ASSERT_TRUE(links.connectObjectServer());
    // The program is reached under the topic "system".
    EXPECT_EQ(connector.asked, QStringList{"tavole|system"});
    const QString id = linkedIdea();
    EXPECT_EQ(field(id, "SYSObjFile").toString(), objectFile);
    EXPECT_TRUE(view.indicator);

    connector.record.commands.clear();
    ASSERT_TRUE(ws.changeIdea(id));
    // Showing the same idea a second time sends nothing more: one Open and, with play on, one
    // Play.
    links.showIdeaObject();
    links.showIdeaObject(); // the same idea shown again
    EXPECT_EQ(connector.record.commands, (QStringList{"Open " + objectFile, "Play " + objectFile}));

    // The Yes answers the unlink question; after saving, the field holds a single space.
    ui.answers = {Msg::AnswerYes};
    links.unlinkObject();
    EXPECT_FALSE(view.indicator);
    ASSERT_TRUE(ws.saver().saveIdea(ws.rows(), false, true, true));
    EXPECT_EQ(field(id, "SYSObjFile").toString(), " ");
}

TEST_F(ObjectLinksTest, WithoutPlayTheObjectIsOnlyOpened)
{
    ASSERT_TRUE(links.connectObjectServer());
    const QString id = linkedIdea();
    links.setPlay(false);
    connector.record.commands.clear();
    // Showing another idea first makes the linked idea new again, so showing it sends commands;
    // with play off, only Open is sent.
    ASSERT_TRUE(ws.changeIdea(saveNewIdea("Autre")));
    ASSERT_TRUE(ws.changeIdea(id));
    links.showIdeaObject();
    EXPECT_EQ(connector.record.commands, QStringList{"Open " + objectFile});
}

TEST_F(ObjectLinksTest, APathLongerThanTheFieldIsRefusedWhenLinking)
{
    ASSERT_TRUE(links.connectObjectServer());
    const QString id = saveNewIdea(QStringLiteral("Chemin long"));
    ASSERT_TRUE(ws.changeIdea(id));
    // 5 + 76 = 81 characters, one over the limit the message names. The link is refused, the idea
    // is left unchanged and can still be saved.
    connector.record.current = "/tmp/" + QString(76, u'a'); // 81 characters
    links.linkObject();
    EXPECT_TRUE(ui.lastText().startsWith("Impossible de lier: le nom du fichier dépasse 80 caractères"));
    EXPECT_FALSE(ws.idea().objectFileChanged);
    EXPECT_TRUE(ws.saver().saveIdea(ws.rows(), false, true, true));
}

TEST_F(ObjectLinksTest, ProgramsAndLaunchersAreNeverOpened)
{
    ASSERT_TRUE(links.connectObjectServer());
    const QString script = dir.filePath("lancer.sh");
    const QString launcher = dir.filePath("app.Desktop");
    const QString disguised = dir.filePath("photo.jpg");
    // An executable script, a launcher whose extension differs only in case, and a link named like
    // a photo that points at the launcher.
    for (const QString& path : {script, launcher}) {
        QFile touched(path);
        ASSERT_TRUE(touched.open(QIODevice::WriteOnly));
    }
    QFile(script).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::link(launcher, disguised));
    for (const QString& path : {script, launcher, disguised}) {
        connector.record.current = path;
        const QString id = linkedIdea();
        connector.record.commands.clear();
        ASSERT_TRUE(ws.changeIdea(id));
        links.showIdeaObject();
        // Nothing is sent for any of them, while the indicator still shows that the idea carries a
        // link.
        EXPECT_TRUE(connector.record.commands.isEmpty()) << path.toStdString();
        EXPECT_TRUE(view.indicator);
    }
}

TEST_F(ObjectLinksTest, ABaseRunsItsProgramOnlyWithThePersonsAgreementAskedOncePerBaseAndProgram)
{
    // Names a program not yet agreed for this base. Answering No makes the connection go to
    // xdg-open instead.
    writeIni("Tavole", "AppName", "sh");
    ui.answers = {Msg::AnswerNo};
    ASSERT_TRUE(links.connectObjectServer());
    EXPECT_EQ(ui.lastText(), ObjectProgramConsent::question("sh"));
    ui.messages.clear();
    // The refusal is remembered, so a second connection asks nothing and again uses xdg-open.
    ASSERT_TRUE(links.connectObjectServer()); // the answer is kept: no second question
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(connector.asked, (QStringList{"xdg-open|system", "xdg-open|system"}));
    // The answer is kept in the profile, and neither the answer nor the section appears in the
    // base's settings file.
    EXPECT_EQ(IniFile::load(session.settings().baseSettingsPath()).value(ObjectProgramConsent::kSection, u"sh"),
              std::nullopt);
    EXPECT_FALSE(IniFile::load(session.settings().baseSettingsPath()).toBytes().contains("Programmes"));
    EXPECT_TRUE(IniFile::load(session.settings().profilePath()).toBytes().contains("[Programmes des objets]"));

    // A different program named by the same base is asked about again, and Yes lets it through.
    writeIni("Tavole", "AppName", "tavole2");
    ui.answers = {Msg::AnswerYes};
    ASSERT_TRUE(links.connectObjectServer());
    EXPECT_EQ(ui.lastText(), ObjectProgramConsent::question("tavole2"));
    EXPECT_EQ(connector.asked.last(), "tavole2|system");

    QTemporaryDir otherBase; // the same program named by another base is asked again
    ui.messages.clear();
    ui.answers = {Msg::AnswerNo};
    ObjectProgramConsent consent(session.settings(), session.reporter());
    // Agreement is kept per base and program: another base naming tavole2 is asked again, and a No
    // there falls back to xdg-open.
    EXPECT_EQ(consent.program(otherBase.path(), "tavole2"), "xdg-open");
    EXPECT_EQ(ui.lastText(), ObjectProgramConsent::question("tavole2"));
    ui.messages.clear();
    // xdg-open itself is returned without a question.
    EXPECT_EQ(consent.program(dirPath(), "xdg-open"), "xdg-open");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ObjectLinksTest, ObjectsAreFollowedToTheirFileInTheBaseFolderAndOnlyRealFilesOpen)
{
    ASSERT_TRUE(links.connectObjectServer());
    // Builds a subfolder and a chain of links: maillon points at the launcher and sous/chaine.png
    // at maillon, while sous/lien.png points at the image. Opened files are named by their
    // canonical path.
    QDir(dirPath()).mkdir("sous");
    const QString launcher = dir.filePath("app.desktop");
    QFile touched(launcher);
    ASSERT_TRUE(touched.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(launcher, dir.filePath("maillon")));
    ASSERT_TRUE(QFile::link(dir.filePath("maillon"), dir.filePath("sous/chaine.png")));
    ASSERT_TRUE(QFile::link(objectFile, dir.filePath("sous/lien.png")));
    const QString opened = "Open " + QFileInfo(objectFile).canonicalFilePath();
    QTemporaryDir working;
    QFile elsewhere(working.filePath("ailleurs.png"));
    ASSERT_TRUE(elsewhere.open(QIODevice::WriteOnly));
    const QString before = QDir::currentPath();
    // The working folder moves to one holding ailleurs.png. This shows that relative names are
    // looked up in the base folder and not in the working folder.
    QDir::setCurrent(working.path());
    const struct {
        QString name;
        QString command; // empty: nothing is opened
        QString reason;
    } cases[] = {
        {"image.png", opened, ""},
        {"sous/../image.png", opened, ""},
        {"sous/lien.png", opened, ""},
        {dir.filePath("sous/chaine.png"), "", ""},
        {"ailleurs.png", "", "Le fichier est introuvable."}, // in the working folder only
        {"absent.png", "", "Le fichier est introuvable."},
        {"http://exemple.fr/image.png", "", "Seuls les fichiers de cet ordinateur sont ouverts comme objets."},
        {"file:///etc/hostname", "", "Seuls les fichiers de cet ordinateur sont ouverts comme objets."},
    };
    links.setShowAll(true);
    for (const auto& c : cases) {
        connector.record.current = c.name;
        const QString id = linkedIdea();
        connector.record.commands.clear();
        ui.messages.clear();
        ASSERT_TRUE(ws.changeIdea(id));
        links.showIdeaObject();
        // value(0) gives an empty string when no command was sent, which matches the cases whose
        // command is empty.
        EXPECT_EQ(connector.record.commands.value(0), c.command) << c.name.toStdString();
        if (!c.reason.isEmpty()) {
            EXPECT_TRUE(ui.lastText().endsWith(c.reason)) << c.name.toStdString();
        }
    }
    QDir::setCurrent(before);
}

TEST_F(ObjectLinksTest, FailuresAreReportedAndAnUnreachableProgramTurnsTheFeaturesOff)
{
    // Two refusals, answered Retry then Cancel: the first refusal is retried and the second
    // cancelled. Connecting fails, the object features turn off, and the message joins the request
    // with the program's error.
    connector.refusals = 2;
    ui.answers = {Msg::AnswerRetry, Msg::AnswerCancel};
    EXPECT_FALSE(links.connectObjectServer());
    EXPECT_EQ(ui.lastText(), "La liaison avec tavole|system ne peut être établie:\r\naucun programme ne répond");
    EXPECT_FALSE(links.active());
    EXPECT_FALSE(links.canLink());

    // Both refusals are used up, so this connection succeeds.
    ASSERT_TRUE(links.connectObjectServer());
    const QString id = linkedIdea();
    // From here every command fails with "refusé", and both showing and linking report it.
    connector.record.failure = QStringLiteral("refusé");
    ASSERT_TRUE(ws.changeIdea(saveNewIdea("Autre")));
    ASSERT_TRUE(ws.changeIdea(id));
    links.showIdeaObject();
    EXPECT_EQ(ui.lastText(), "La commande: \r\nOpen " + objectFile + "\r\n n'a pu être exécutée.\r\nrefusé");
    links.linkObject();
    EXPECT_EQ(ui.lastText(), "Impossible de lier: refusé");
}

TEST_F(ObjectLinksTest, WithoutAProgramNothingIsShownOrLinked)
{
    // With no program named, connecting fails before the connector is asked, and linking and
    // showing change nothing.
    writeIni("Tavole", "AppName", "");
    EXPECT_FALSE(links.connectObjectServer());
    EXPECT_TRUE(connector.asked.isEmpty());
    const QString id = saveNewIdea(QStringLiteral("Sans objet"));
    ASSERT_TRUE(ws.changeIdea(id));
    links.linkObject();
    links.showIdeaObject();
    EXPECT_FALSE(view.indicator);
    EXPECT_FALSE(ws.idea().objectFileChanged);
}

TEST(ObjectFilesTest, ANewBaseNamesTheDesktopProgramUnlessItsSettingsNameOne)
{
    QTemporaryDir fresh;
    // A new base with no settings file gets IDEES.ini naming xdg-open.
    ObjectFiles::writeNewBaseDefaults(fresh.path());
    EXPECT_EQ(IniFile::load(fresh.filePath("IDEES.ini")).value(u"Tavole", u"AppName"), "xdg-open");

    // A lower-case idees.ini already present is the file read back, and its empty program name is
    // kept.
    QTemporaryDir chosen;
    IniFile ini;
    ini.setValue(u"Tavole", u"AppName", u"");
    ASSERT_TRUE(ini.save(chosen.filePath("idees.ini")));
    ObjectFiles::writeNewBaseDefaults(chosen.path());
    EXPECT_EQ(IniFile::load(chosen.filePath("idees.ini")).value(u"Tavole", u"AppName"), "");
}

} // namespace
} // namespace velarin::test
