/*
 * Drives the helper program as a child process, exchanging one escaped line per request over its
 * standard input and output. request starts the process on first use through ensureStarted, writes
 * the line, then blocks until a whole answer line arrives or the deadline passes. A missing
 * program gives Absent; a helper that dies or stays silent is stopped and gives Lost, so the next
 * request starts a new one. stop asks the helper to quit and kills it if it lingers.
 */
#include "core/textprod/OfficeHelper.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace velarin {

namespace {
const QString kProgram = QStringLiteral("velarin-office");

OfficeMessage lost(const QString& why) { return {OfficeStatus::Lost, why}; }
} // namespace

OfficeHelper::OfficeHelper(QString program) : m_program(std::move(program)) {}

OfficeHelper::~OfficeHelper() { stop(); }

QString OfficeHelper::installedProgram()
{
    // applicationDirPath needs an application object; without one, only the search path is tried.
    if (QCoreApplication::instance()) {
        const QString beside = QCoreApplication::applicationDirPath() + u'/' + kProgram;
        if (QFileInfo(beside).isExecutable())
            return beside;
    }
    return QStandardPaths::findExecutable(kProgram);
}

bool OfficeHelper::running() const { return m_process && m_process->state() == QProcess::Running; }

bool OfficeHelper::ensureStarted()
{
    if (running())
        return true;
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The office's runtime libraries load their private ones from its program folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString libraries = environment.value(QStringLiteral("LD_LIBRARY_PATH"));
    // The office's program folder goes before any existing value, which is kept after a colon.
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), QStringLiteral(VELARIN_LIBREOFFICE_PROGRAM)
                                                              + (libraries.isEmpty() ? QString() : u':' + libraries));
    m_process->setProcessEnvironment(environment);
    m_process->start(m_program, {});
    return m_process->waitForStarted(kTimeoutMs);
}

OfficeMessage OfficeHelper::request(const QString& verb, const QString& text, int timeoutMs)
{
    if (!available())
        return {OfficeStatus::Absent, QStringLiteral("Le programme ") + kProgram + QStringLiteral(" n'est pas installé.")};
    if (!ensureStarted()) {
        // Dropping the process that failed to start lets the next request try again from scratch.
        m_process.reset();
        return {OfficeStatus::Absent, QStringLiteral("Le programme ") + m_program + QStringLiteral(" n'a pu être lancé.")};
    }
    m_process->write((OfficeMessage{verb, text}.line() + u'\n').toUtf8());
    const QDeadlineTimer deadline(timeoutMs);
    while (!m_process->canReadLine()) {
        if (m_process->state() != QProcess::Running || deadline.hasExpired()
            || !m_process->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            // A line may have arrived just as the wait ended, so it is checked once more before
            // giving up.
            if (m_process->canReadLine())
                break;
            // Read before stop resets the process; it picks the message: death or silence.
            const bool died = m_process->state() != QProcess::Running;
            stop();
            return lost(died ? QStringLiteral("La liaison avec LibreOffice s'est interrompue.")
                             : QStringLiteral("LibreOffice ne répond plus."));
        }
    }
    // chopped(1) drops the line's '\n' before the status and text are unescaped.
    const QString line = QString::fromUtf8(m_process->readLine()).chopped(1);
    return OfficeMessage::parse(line);
}

void OfficeHelper::stop()
{
    if (!m_process)
        return;
    if (m_process->state() == QProcess::Running) {
        // A running helper gets the quit verb and two seconds to end, then is killed and given two
        // more.
        m_process->write((OfficeVerb::Quit + u'\n').toUtf8());
        if (!m_process->waitForFinished(2000)) {
            m_process->kill();
            m_process->waitForFinished(2000);
        }
    }
    m_process.reset();
}

} // namespace velarin
