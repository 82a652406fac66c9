#include "ChildProcess.h"

#include "core/storage/base/BaseMaintenance.h"
#include "core/storage/base/BaseStack.h"
#include "core/storage/DbError.h"
#include "core/storage/pg/PgEngine.h"
#include "support/ScriptedInteraction.h"

#include <QFileInfo>

#include <QFile>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace velarin::test {

ChildProcess::ChildProcess(const QString& mode, const QString& basePath) : m_process(std::make_unique<QProcess>())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELARIN_CHILD_MODE"), mode);
    env.insert(QStringLiteral("VELARIN_CHILD_BASE"), basePath);
    m_process->setProcessEnvironment(env);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                     {QStringLiteral("--gtest_filter=ChildProcess.DISABLED_Run"),
                      QStringLiteral("--gtest_also_run_disabled_tests")});
    m_process->waitForStarted();
}

ChildProcess::~ChildProcess()
{
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished();
    }
}

QString ChildProcess::readLine(int timeoutMs)
{
    for (;;) {
        if (m_process->canReadLine()) {
            const QString line = QString::fromUtf8(m_process->readLine()).trimmed();
            if (line.startsWith(QLatin1String("@ ")))
                return line.mid(2);
            continue; // GoogleTest's own lines
        }
        if (!m_process->waitForReadyRead(timeoutMs))
            return {};
    }
}

void ChildProcess::send(const QString& line)
{
    m_process->write((line + QLatin1Char('\n')).toUtf8());
    m_process->waitForBytesWritten();
}

void ChildProcess::kill()
{
    m_process->kill();
    m_process->waitForFinished();
}

bool ChildProcess::finish(int timeoutMs)
{
    m_process->closeWriteChannel();
    return m_process->waitForFinished(timeoutMs) && m_process->exitCode() == 0;
}

namespace {

// Root ignores file permissions: the child takes the unprivileged "nobody".
const passwd* anotherUser() { return ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr; }

} // namespace

bool ChildProcess::canReadAsAnother() { return ::geteuid() != 0 || anotherUser(); }

namespace {

void say(const QString& line)
{
    std::cout << "@ " << line.toStdString() << std::endl;
}

std::string nextCommand()
{
    std::string line;
    std::getline(std::cin, line);
    return line;
}

void holdLock(Database& db)
{
    auto c = db.openTable(QStringLiteral("Personne"));
    c->edit();
    say(QStringLiteral("locked"));
    if (nextCommand() == "update") {
        c->setValue(QStringLiteral("Nom"), QStringLiteral("Par l'autre"));
        c->update();
        say(QStringLiteral("updated"));
    }
    nextCommand();
}

// Adds rows in transactions of 20, printing the number committed after each:
// people (table Personne) or ideas (table Idée).
void saveLoop(Database& db, bool ideas)
{
    auto c = db.openTable(ideas ? QStringLiteral("Idée") : QStringLiteral("Personne"));
    const QString key = ideas ? QStringLiteral("Cluq") : QStringLiteral("Code");
    const QString text = ideas ? QStringLiteral("Texte") : QStringLiteral("Note");
    for (int n = 1;; ++n) {
        db.beginTrans();
        for (int k = 0; k < 20; ++k) {
            c->addNew();
            c->setValue(key, QStringLiteral("%1").arg(n * 100 + k, 0, 16).toUpper());
            c->setValue(text, QString(2000, QLatin1Char('n')));
            if (ideas)
                c->setValue(QStringLiteral("Titre"), QStringLiteral("Écrite par l'autre"));
            c->update();
        }
        db.commitTrans();
        say(QString::number(n * 20));
    }
}

// The idea base of that file, in that mode, answering Yes to every question.
struct ChildBase {
    ChildBase(const QString& file, OpenMode mode)
    {
        base.setBaseDirectory(QFileInfo(file).absolutePath());
        base.setMode(mode);
    }
    QString lastMessage() const { return ui.lastText().replace(QStringLiteral("\r\n"), QStringLiteral(" ")); }

    ScriptedInteraction ui;
    ManualClock clock;
    BaseStack stack{ui, clock};
    IdeaBase& base = stack.base;
};

void compactLoop(const QString& file)
{
    ChildBase child(file, {true, false});
    if (!child.base.openIdeaBase())
        return;
    BaseMaintenance maintenance(child.base);
    for (int n = 1; maintenance.compactBase(); ++n)
        say(QStringLiteral("compacted %1").arg(n));
    say(child.lastMessage());
}

void readAsAnother(const QString& file)
{
    if (const passwd* user = anotherUser(); user && (::setgid(user->pw_gid) != 0 || ::setuid(user->pw_uid) != 0)) {
        say(QStringLiteral("setuid failed"));
        return;
    }
    ChildBase child(file, {false, true});
    say(child.base.openIdeaBase() ? QString::number(child.base.countIdeas()) : child.lastMessage());
}

} // namespace

TEST(ChildProcess, DISABLED_Run)
{
    const QString mode = qEnvironmentVariable("VELARIN_CHILD_MODE");
    if (mode == QLatin1String("compact-loop")) {
        compactLoop(qEnvironmentVariable("VELARIN_CHILD_BASE"));
        return;
    }
    if (mode == QLatin1String("read-as-another")) {
        readAsAnother(qEnvironmentVariable("VELARIN_CHILD_BASE"));
        return;
    }
    const auto engine = makeEngine();
    const QString base = qEnvironmentVariable("VELARIN_CHILD_BASE");
    auto db = engine->openDatabase(base, {false, false, isServerAddress(base) ? base : QString()});
    if (mode == QLatin1String("hold-lock"))
        holdLock(*db);
    else if (mode == QLatin1String("save-loop") || mode == QLatin1String("idea-loop"))
        saveLoop(*db, mode == QLatin1String("idea-loop"));
}

} // namespace velarin::test
