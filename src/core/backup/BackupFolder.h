#pragma once
// The folder of a base's backups: copies named after the base and the time
// they were taken (IDEES-2026-12-14-0930.MDB, then IDEES-2026-12-14-0930-2.MDB
// for a second one in the same minute), each with the copy of IDEES.ini
// taken with it (IDEES-2026-12-14-0930.ini).
#include <QDateTime>
#include <QList>
#include <QString>

namespace velarin {

struct BackupEntry {
    QString path;
    QDateTime taken; // to the minute; copies of one minute follow each other by milliseconds
    qint64 size = 0;
};

class BackupFolder {
public:
    BackupFolder(QString path, QString baseName) : m_path(std::move(path)), m_baseName(std::move(baseName)) {}

    const QString& path() const { return m_path; }
    // The backups of the base, newest first.
    QList<BackupEntry> list() const;
    // The path of a new backup taken at `when`, free in the folder.
    QString freeName(const QDateTime& when) const;
    // Removes what the rotation does not keep, each copy with its IDEES.ini,
    // and what copies cut short left behind more than a day ago.  Returns the backups removed.
    QStringList rotate(int daily, int weekly) const;

    // The copy of IDEES.ini that goes with a backup.
    static QString settingsCopyName(const QString& backup);
    // The name a backup is written under until it has been checked.
    static QString partialName(const QString& backup);

private:
    QString m_path;
    QString m_baseName;
};

} // namespace velarin
