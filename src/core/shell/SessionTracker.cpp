/*
 * Keeps the tracker file beside the open base and the bad list in the program's state directory.
 * At a base's opening, checkCrashTracker() reloads the bad set from the bad file and handles any
 * identifier left in the tracker file. After that, beginRead() and endRead() write and remove the
 * tracker file around each read, until a failed write stops tracking for this base.
 */
#include "core/shell/SessionTracker.h"

#include "core/shell/FileUtils.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace velarin {

namespace {

const QString kTrackerName = QStringLiteral("Idees.TRK");
const QString kBadName = QStringLiteral("Idees.BAD");

void reportFileError(Session& session, const QFile& file, const QString& consequence = {})
{
    session.reporter().reportError(fileErrorDescription(file) + consequence, true);
}

} // namespace

QString SessionTracker::trackerPath() const
{
    return pathIgnoringCase(m_session.state.baseDirectory, kTrackerName);
}

QString SessionTracker::badPath() const { return pathIgnoringCase(m_badDirectory, kBadName); }

void SessionTracker::checkCrashTracker()
{
    // A new opening tries tracking again after a base whose tracker file could not be written.
    m_stopped = false;
    loadBadList();
    askAboutTrackedIdea();
}

void SessionTracker::loadBadList()
{
    m_bad.clear();
    m_badLength = 0;
    QFile file(badPath());
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        reportFileError(m_session, file);
        return;
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Counts the line plus one separating space once the set holds an entry: lines "A1" and
        // "B22" give 2, then 6.
        m_badLength += static_cast<int>(line.size()) + (m_bad.isEmpty() ? 0 : 1);
        if (m_badLength > kMaxBadListLength) {
            m_session.reporter().reportError(
                QStringLiteral("Il y a trop d'enregistrements mauvais."), true);
            // The lines read before the limit was passed stay in the set.
            return;
        }
        if (!line.isEmpty())
            m_bad.insert(line);
    }
}

void SessionTracker::askAboutTrackedIdea()
{
    QFile file(trackerPath());
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        reportFileError(m_session, file);
        return;
    }
    const QString identifier = QTextStream(&file).readLine().trimmed();
    file.close();
    // The tracker file is removed before the question is asked, so whatever the answer, the next
    // opening does not ask again.
    if (!file.remove())
        reportFileError(m_session, file);

    const QString question = QStringLiteral("La dernière session s'est terminée sur un défaut.\r\n"
                                            "Identificateur: %1\r\n"
                                            "Confirmez-vous cette information ?")
                                 .arg(identifier);
    const int answer =
        m_session.reporter().showMessage(question, Msg::YesNo | Msg::Question, kAppTitle);
    // The question is shown even for an empty identifier, but only a Yes with a non-empty
    // identifier records it.
    if (answer != Msg::AnswerYes || identifier.isEmpty())
        return;
    if (appendToBadFile(identifier))
        m_bad.insert(identifier);
}

bool SessionTracker::appendToBadFile(const QString& identifier)
{
    // The state directory may not exist yet; append mode then creates the file.
    QDir().mkpath(m_badDirectory);
    QFile file(badPath());
    if (!file.open(QIODevice::Append | QIODevice::Text)) {
        reportFileError(m_session, file);
        return false;
    }
    file.write(identifier.toUtf8() + "\n");
    return true;
}

void SessionTracker::beginRead(const QString& identifier)
{
    if (m_stopped)
        return;
    QFile file(trackerPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        // A base read from a folder that may not be written: said once, not at every idea.
        m_stopped = true;
        reportFileError(m_session, file, QStringLiteral("\r\nLe suivi des lectures d'idées est arrêté pour cette base."));
        return;
    }
    file.write(identifier.toUtf8() + "\n");
    // Flushed at once so the identifier reaches the file even if the program dies during the read.
    file.flush();
}

void SessionTracker::endRead()
{
    if (!m_stopped)
        QFile::remove(trackerPath());
}

} // namespace velarin
