/*
 * Keeps SQLite base files consistent on disk through plain POSIX calls. A file is flushed with
 * fsync, and so is its directory, because a new name or a rename only lasts once the directory
 * entry is written.
 */
#include "core/storage/SqliteFiles.h"

#include "core/storage/DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace velarin {

namespace {

void syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    // A path that cannot be opened is passed over without an error.
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void syncFile(const QString& path)
{
    syncPath(path, O_RDONLY);
    syncPath(QFileInfo(path).absolutePath(), O_RDONLY | O_DIRECTORY);
}

void removeDatabaseFiles(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QString::fromLatin1(suffix));
}

void keepCopy(const QString& path, const QString& copyPath)
{
    // The older copy goes first, with its companions, because QFile::copy does not overwrite, and
    // a stale -wal would otherwise be read with the new copy.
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
    if (std::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(target).constData()) != 0)
        throw DbError(DbErr::kGeneric, QStringLiteral("Impossible de renommer « %1 » en « %2 ».").arg(replacement, target));
    syncPath(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
}

} // namespace velarin
