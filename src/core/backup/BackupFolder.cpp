/*
 * Lists, names and prunes the dated backup copies of one base, kept in a folder. A backup is named
 * BASE-yyyy-MM-dd-HHmm with an optional -n and the .MDB extension. list reads that stamp from each
 * name and sorts newest first. rotate passes the stamps to keptBackups and deletes every other
 * backup together with its .ini settings copy. freeName picks the next unused name, avoiding a
 * name whose partial copy also exists. Files ending in ".partielle" are copies still under way,
 * and rotate removes them only once they are a day old.
 */
#include "core/backup/BackupFolder.h"

#include "core/backup/BackupRotation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace velarin {

namespace {

const QString kPartialSuffix = QStringLiteral(".partielle");

QRegularExpression namePattern(const QString& baseName)
{
    // The base name is escaped, so its characters match literally. The -n suffix may have 1 to 3
    // digits, and the extension is matched in any case.
    return QRegularExpression(QStringLiteral("^%1-(\\d{4})-(\\d{2})-(\\d{2})-(\\d{2})(\\d{2})(?:-(\\d{1,3}))?\\.MDB$")
                                  .arg(QRegularExpression::escape(baseName)),
                              QRegularExpression::CaseInsensitiveOption);
}

QDateTime takenFrom(const QRegularExpressionMatch& m)
{
    const auto n = [&](int i) { return m.captured(i).toInt(); };
    const QDateTime minute(QDate(n(1), n(2), n(3)), QTime(n(4), n(5)));
    // The suffix is added as milliseconds, so backups from the same minute sort apart: "-2" is 2
    // ms later. A stamp that is not a real date or time gives an invalid value, which list skips.
    return minute.isValid() ? minute.addMSecs(m.captured(6).isEmpty() ? 0 : n(6)) : QDateTime();
}

} // namespace

QList<BackupEntry> BackupFolder::list() const
{
    const QRegularExpression pattern = namePattern(m_baseName);
    QList<BackupEntry> entries;
    for (const QFileInfo& info : QDir(m_path).entryInfoList(QDir::Files)) {
        const QDateTime taken = takenFrom(pattern.match(info.fileName()));
        if (taken.isValid())
            entries << BackupEntry{info.absoluteFilePath(), taken, info.size()};
    }
    // Newest first.
    std::sort(entries.begin(), entries.end(), [](const BackupEntry& a, const BackupEntry& b) { return a.taken > b.taken; });
    return entries;
}

QString BackupFolder::freeName(const QDateTime& when) const
{
    const QString stem = QStringLiteral("%1/%2-%3").arg(m_path, m_baseName, when.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
    QString name = stem + QStringLiteral(".MDB");
    // Tries stem.MDB, then stem-2.MDB, stem-3.MDB and so on, until neither the name nor its
    // partial name exists.
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(partialName(name)); ++n)
        name = QStringLiteral("%1-%2.MDB").arg(stem).arg(n);
    return name;
}

QStringList BackupFolder::rotate(int daily, int weekly) const
{
    const QList<BackupEntry> entries = list();
    QList<QDateTime> taken;
    for (const BackupEntry& e : entries)
        taken << e.taken;
    const QList<QDateTime> kept = keptBackups(taken, daily, weekly);
    QStringList removed;
    for (const BackupEntry& e : entries) {
        // A backup is kept or deleted by its timestamp, not by its path.
        if (kept.contains(e.taken))
            continue;
        QFile::remove(e.path);
        QFile::remove(settingsCopyName(e.path));
        removed << e.path;
    }
    // A copy of another program sharing the base may be under way: only the old ones are left behind.
    const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
    for (const QFileInfo& left : QDir(m_path).entryInfoList({QStringLiteral("*") + kPartialSuffix}, QDir::Files)) {
        if (left.lastModified() < dayAgo)
            QFile::remove(left.absoluteFilePath());
    }
    return removed;
}

QString BackupFolder::settingsCopyName(const QString& backup)
{
    const QFileInfo info(backup);
    // completeBaseName drops only the last extension, so "X-…-2.MDB" gives "X-…-2.ini" in the same
    // folder.
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".ini");
}

QString BackupFolder::partialName(const QString& backup) { return backup + kPartialSuffix; }

} // namespace velarin
