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

bool isNetworkType(const QString& type)
{
    static const QStringList kNetwork{QStringLiteral("nfs"),  QStringLiteral("nfs4"),  QStringLiteral("cifs"),
                                      QStringLiteral("smb3"), QStringLiteral("smbfs"), QStringLiteral("9p"),
                                      QStringLiteral("afs"),  QStringLiteral("ceph"),  QStringLiteral("glusterfs"),
                                      QStringLiteral("fuse.sshfs"), QStringLiteral("fuse.rclone"),
                                      QStringLiteral("fuse.glusterfs"), QStringLiteral("davfs"),
                                      QStringLiteral("fuse.davfs2")};
    return kNetwork.contains(type);
}

// /proc/self/mounts escapes spaces and a few other characters as \ooo.
QString unescapeMountPath(const QByteArray& raw)
{
    QByteArray out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 3 < raw.size()) {
            out += static_cast<char>(raw.mid(i + 1, 3).toInt(nullptr, 8));
            i += 3;
        } else {
            out += raw[i];
        }
    }
    return QString::fromUtf8(out);
}

void syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool isOnNetworkFileSystem(const QString& path)
{
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly))
        return false;
    QString dir = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    if (dir.isEmpty())
        dir = QFileInfo(path).absolutePath();
    QString bestType;
    qsizetype bestLength = -1;
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3)
            continue;
        const QString mountPoint = unescapeMountPath(fields[1]);
        const bool inside = dir == mountPoint || mountPoint == QLatin1String("/")
                            || dir.startsWith(mountPoint + QLatin1Char('/'));
        if (inside && mountPoint.size() >= bestLength) {
            bestLength = mountPoint.size();
            bestType = QString::fromUtf8(fields[2]);
        }
    }
    return isNetworkType(bestType);
}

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
