/*
 * Picks how the program drives an object's companion program. connect returns a StartedProgram for
 * the desktop opener or for an executable found on disk. It returns a BusProgram when the service
 * name from busName is registered on the session bus. StartedProgram launches the program when the
 * object is played and lets the person pick the file to link. BusProgram sends text commands to
 * the service's Execute method on "/System".
 */
#include "ui/objects/ObjectPrograms.h"

#include "core/objects/ObjectFiles.h"
#include "core/shell/Interaction.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace velarin::ui {

namespace {

// The program's link timeout: 1000 tenths of a second.
constexpr int kBusTimeoutMilliseconds = 100000;

// A program started with the file as its argument; the person chooses the file to link.
class StartedProgram : public ObjectServer {
public:
    StartedProgram(QString program, Interaction& ui) : m_program(std::move(program)), m_ui(ui) {}

    // The program opens and plays in one step: it is started when the object is played.
    bool open(const QString&, QString&) override { return true; }
    bool play(const QString& file, QString& error) override
    {
        // Absolute, so that no file name is ever read as an option of the program.
        if (QProcess::startDetached(m_program, {QFileInfo(file).absoluteFilePath()}))
            return true;
        // error is set only when the launch fails, and is then shown with the program name.
        error = QStringLiteral("Le programme ") + m_program + QStringLiteral(" n'a pu être lancé.");
        return false;
    }
    bool currentObject(QString& file, QString&) override
    {
        // Starts in the home folder. Success is reported whatever the person chose.
        file = m_ui.chooseFile(QStringLiteral("Objet à lier à l'idée"), QDir::homePath(), QString(), false);
        return true;
    }

private:
    QString m_program;
    Interaction& m_ui;
};

// A program answering on the session bus, object "/System".
class BusProgram : public ObjectServer {
public:
    explicit BusProgram(QString service) : m_service(std::move(service)) {}

    bool open(const QString& file, QString& error) override
    {
        return execute(QStringLiteral("Open ") + file, nullptr, error);
    }
    bool play(const QString& file, QString& error) override
    {
        return execute(QStringLiteral("Play ") + file, nullptr, error);
    }
    // The answer comes in the reply, or in a file of a private folder.
    bool currentObject(QString& file, QString& error) override
    {
        const QTemporaryDir folder; // 0700, removed with its content
        if (!folder.isValid()) {
            error = folder.errorString();
            return false;
        }
        // A random 64-bit number in base 36 names the answer file: 1295 gives "zz.txt".
        const QString answer =
            folder.filePath(QString::number(QRandomGenerator::system()->generate64(), 36) + QStringLiteral(".txt"));
        QString reply;
        // The command tells the companion program where it may write its answer; the path follows
        // "SendFileName ".
        if (!execute(QStringLiteral("SendFileName ") + answer, &reply, error))
            return false;
        // Only the first line of the reply counts, trimmed: "/a/b.doc\nmore" gives "/a/b.doc".
        file = reply.section(QLatin1Char('\n'), 0, 0).trimmed();
        if (file.isEmpty())
            file = ObjectFiles::firstLine(answer);
        return true;
    }

private:
    bool execute(const QString& command, QString* reply, QString& error)
    {
        // The interface is left empty, so the call names only the method Execute on object
        // "/System".
        QDBusMessage call =
            QDBusMessage::createMethodCall(m_service, QStringLiteral("/System"), QString(), QStringLiteral("Execute"));
        call << command;
        // Blocks the program for up to 100 seconds waiting for the answer.
        const QDBusMessage answer = QDBusConnection::sessionBus().call(call, QDBus::Block, kBusTimeoutMilliseconds);
        if (answer.type() == QDBusMessage::ErrorMessage) {
            error = answer.errorMessage();
            return false;
        }
        // A reply with no arguments leaves *reply untouched. Otherwise the first argument is taken
        // as text.
        if (reply && !answer.arguments().isEmpty())
            *reply = answer.arguments().constFirst().toString();
        return true;
    }

    QString m_service;
};

bool answersOnBus(const QString& service)
{
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    // An empty name, as busName gives for a name it refuses, never counts as registered. The
    // registration check waits for the bus's answer.
    return bus && !service.isEmpty() && bus->isServiceRegistered(service).value();
}

} // namespace

QString ObjectPrograms::busName(const QString& appName)
{
    // Only the last path part counts: "/usr/bin/Editor.EXE" becomes "Editor", then
    // "org.velarin.Editor".
    QString name = QFileInfo(appName.trimmed()).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    // A name such as "my.app" or "2x" fails the pattern and gives an empty string instead of a bus
    // name.
    static const QRegularExpression kElement(QStringLiteral("^[A-Za-z_][A-Za-z0-9_-]*$"));
    return kElement.match(name).hasMatch() ? QStringLiteral("org.velarin.") + name : QString();
}

std::unique_ptr<ObjectServer> ObjectPrograms::connect(const QString& appName, const QString&, QString& error)
{
    // Compared by file name only, so any path ending in the desktop program's name matches.
    if (QFileInfo(appName).fileName() == ObjectFiles::kDesktopProgram) {
        // VELARIN_DESKTOP_OPENER, when set, names the program launched in its place.
        const QString opener = qEnvironmentVariable("VELARIN_DESKTOP_OPENER", ObjectFiles::kDesktopProgram);
        return std::make_unique<StartedProgram>(opener, m_ui);
    }
    const QString service = busName(appName);
    if (answersOnBus(service))
        return std::make_unique<BusProgram>(service);
    // findExecutable searches the executable path for the name. A name that is itself a path to an
    // executable file is also accepted, as given.
    const QString program = QStandardPaths::findExecutable(appName);
    if (program.isEmpty() && !(QFileInfo(appName).isFile() && QFileInfo(appName).isExecutable())) {
        error = QStringLiteral("Le programme ") + appName + QStringLiteral(" est introuvable.");
        return nullptr;
    }
    // The found path is preferred. The name as given is used only when the search found nothing.
    return std::make_unique<StartedProgram>(program.isEmpty() ? appName : program, m_ui);
}

} // namespace velarin::ui
