// A companion program that answers on the session bus: it is driven there, and
// the file it names to link comes back in its reply or in a private file.
#include "ui/objects/ObjectPrograms.h"

#include "support/ScriptedInteraction.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <gtest/gtest.h>

namespace velarin::test {
namespace {

// Records the commands it executes; "SendFileName" names its current file in
// the reply, or writes it into the file named by the command.
class BusCompanion : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.velarin.System")
public:
    // Every Execute argument in the order received, whatever the command.
    QStringList commands;
    QString current;
    bool replyInFile = false;
    QString answerFile;
    QFile::Permissions folderPermissions;

public Q_SLOTS:
    // Exported on the bus as a scriptable slot. mid(13) skips the 13 characters of "SendFileName
    // ", leaving the answer file's path. The folder's permissions are taken at this moment because
    // the program removes that folder afterwards. In file mode the current name is followed by
    // CRLF and a second line, and the caller must still return only the first line.
    Q_SCRIPTABLE QString Execute(const QString& command)
    {
        commands << command;
        if (!command.startsWith(QStringLiteral("SendFileName ")))
            return {};
        answerFile = command.mid(13);
        folderPermissions = QFileInfo(QFileInfo(answerFile).absolutePath()).permissions();
        if (!replyInFile)
            return current;
        QFile file(answerFile);
        if (file.open(QIODevice::WriteOnly))
            file.write((current + QStringLiteral("\r\nune seconde ligne\r\n")).toUtf8());
        return {};
    }
};

class ObjectBusProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Adding the process id keeps concurrent runs from registering the same service name on
        // the session bus.
        name = QStringLiteral("tavole_%1").arg(QCoreApplication::applicationPid());
        QDBusConnection bus = QDBusConnection::sessionBus();
        ASSERT_TRUE(bus.isConnected()) << "the tests run on a session bus";
        ASSERT_TRUE(bus.registerService(ui::ObjectPrograms::busName(name)));
        // Only the scriptable slots, that is Execute, are reachable at /System.
        ASSERT_TRUE(bus.registerObject(QStringLiteral("/System"), &companion, QDBusConnection::ExportScriptableSlots));
    }
    void TearDown() override
    {
        QDBusConnection::sessionBus().unregisterObject(QStringLiteral("/System"));
        // Unregistering frees the name and the path for the next test's SetUp.
        QDBusConnection::sessionBus().unregisterService(ui::ObjectPrograms::busName(name));
    }

    QString name;
    BusCompanion companion;
    ScriptedInteraction person;
    // Declared after person, which it takes by reference, so person already exists when this is
    // built.
    ui::ObjectPrograms programs{person};
};

TEST_F(ObjectBusProgramTest, TheProgramIsDrivenOnTheBusAndAnswersInItsReplyOrInAPrivateFile)
{
    QString error;
    const std::unique_ptr<ObjectServer> server = programs.connect(name, QStringLiteral("system"), error);
    ASSERT_TRUE(server) << error.toStdString();
    ASSERT_TRUE(server->open("/tmp/son.wav", error));
    ASSERT_TRUE(server->play("/tmp/son.wav", error));
    // open and play each send a single command naming the file.
    EXPECT_EQ(companion.commands, (QStringList{"Open /tmp/son.wav", "Play /tmp/son.wav"}));

    QString file;
    // The name holds spaces and must come back unchanged from the reply.
    companion.current = QStringLiteral("/home/anne/Image du jour.png");
    ASSERT_TRUE(server->currentObject(file, error));
    EXPECT_EQ(file, companion.current);

    // From now on the name arrives through the file that the SendFileName command names.
    companion.replyInFile = true;
    ASSERT_TRUE(server->currentObject(file, error));
    EXPECT_EQ(file, companion.current);
    // Only its owner can reach the folder of the answer, removed with it.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // No group or other permission bits are set on the answer's folder.
    EXPECT_EQ(companion.folderPermissions & others, QFile::Permissions());
    EXPECT_TRUE(companion.folderPermissions.testFlag(QFile::ExeOwner));
    // By now the program has removed the answer's folder.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(companion.answerFile).absolutePath()));
    EXPECT_TRUE(person.fileChoices.empty());
}

TEST_F(ObjectBusProgramTest, AProgramThatIsNeitherOnTheBusNorInstalledCannotBeReached)
{
    QString error;
    // With no companion registered on the bus and none installed, connect returns null and fills
    // error.
    EXPECT_FALSE(programs.connect(QStringLiteral("programme_absent_de_velarin"), QStringLiteral("system"), error));
    EXPECT_EQ(error, QStringLiteral("Le programme programme_absent_de_velarin est introuvable."));
}

} // namespace
} // namespace velarin::test

#include "ObjectBusProgramTest.moc"
