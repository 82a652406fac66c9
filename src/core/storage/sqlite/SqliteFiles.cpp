/*
 * Flushes, copies, removes and swaps SQLite base files together with their -wal, -shm and -journal
 * companions, using Qt file calls and POSIX open, fsync and rename. None of these functions keeps
 * state. Where a file is made or renamed, its directory is flushed after it, so that the new entry
 * survives a crash.
 */
#include "core/storage/sqlite/SqliteFiles.h"

#include "core/storage/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace velarin {

namespace {

void syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    // A file that cannot be opened is left unsynced without any error.
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Bytes 18 and 19 of the header are 2 for a base in write-ahead mode.
bool inWalMode(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    // A file shorter than 20 bytes, such as an empty one, counts as not being in write-ahead mode.
    return header.size() == 20 && (header[18] == 2 || header[19] == 2);
}

} // namespace

void syncFile(const QString& path)
{
    syncPath(path, O_RDONLY);
    syncPath(QFileInfo(path).absolutePath(), O_RDONLY | O_DIRECTORY);
}

void removeDatabaseFiles(const QString& path)
{
    // The empty suffix removes the base file itself; a companion that is absent is skipped
    // silently.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QString::fromLatin1(suffix));
}

void keepCopy(const QString& path, const QString& copyPath)
{
    // QFile::copy fails when its destination exists, so an older copy and its companions go first.
    removeDatabaseFiles(copyPath);
    QFile::copy(path, copyPath);
    if (QFileInfo::exists(path + QStringLiteral("-wal")))
        QFile::copy(path + QStringLiteral("-wal"), copyPath + QStringLiteral("-wal"));
    syncFile(copyPath);
}

void replaceDatabaseFile(const QString& replacement, const QString& target)
{
    QFile::remove(target + QStringLiteral("-wal"));
    QFile::remove(target + QStringLiteral("-shm"));
    QFile::remove(target + QStringLiteral("-journal"));
    // On POSIX, rename replaces an existing target in one step, so the target name always names a
    // whole file.
    if (std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(target).constData()) != 0)
        throw DbError(DbErr::kGeneric, QStringLiteral("Impossible de renommer « %1 » en « %2 ».").arg(replacement, target));
    syncPath(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
}

bool readsWithoutCompanions(const QString& path, bool directoryWritable)
{
    return !directoryWritable && !QFileInfo::exists(path + QStringLiteral("-wal")) && inWalMode(path);
}

QString unchangingFileUri(const QString& path)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
         + QStringLiteral("?immutable=1");
}

void removeUnusedLog(const QString& path)
{
    const QFileInfo log(path + QStringLiteral("-wal"));
    // Only an empty log is removed here; a non-empty one may hold commits that are not yet in the
    // file.
    if (!log.exists() || log.size() != 0 || !QFileInfo(path).isWritable() || !QFileInfo(log.absolutePath()).isWritable())
        return;
    sqlite3* db = nullptr;
    // This connection, as the last one that may write, lets SQLite remove the -wal and -shm when
    // it closes. sqlite3_close_v2 also frees a handle left by a failed open.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
}

} // namespace velarin
