/*
 * Lists the mounted volumes and tells, for a path, which volume holds it and whether that volume
 * is local. Each query on a path first climbs to its nearest existing folder, because QStorageInfo
 * is built on an existing path. It then classifies the volume's file system type by the two tables
 * below: a type found in neither table counts as local.
 */
#include "core/shell/MountedVolume.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <array>

namespace velarin {

namespace {

// Reaching another computer (or a shared folder of the host, for 9p and virtiofs);
// a "fuse." prefix is taken off first, so "fuse.sshfs" is "sshfs".
constexpr std::array kNetworkTypes = {
    "nfs",     "nfs4",      "cifs",   "smb3",    "smbfs",  "smb",      "sshfs",
    "9p",      "virtiofs",  "afs",    "ncpfs",   "ncp",    "coda",     "ceph",
    "ceph-fuse", "glusterfs", "lustre", "davfs",   "davfs2", "rclone",  "s3fs",
    "gcsfuse", "curlftpfs", "smbnetfs", "afpfs",  "gvfsd-fuse", "beegfs", "gpfs"};
constexpr std::array kOpticalTypes = {"iso9660", "udf"};

// Exact, case-sensitive match of type against each entry; isLocalFileSystemType lowercases the
// type before calling it.
template <std::size_t N>
bool listed(const std::array<const char*, N>& list, const QByteArray& type)
{
    return std::any_of(list.begin(), list.end(), [&](const char* t) { return type == t; });
}

// The nearest existing folder of path, itself when it exists.
QString nearestExisting(const QString& path)
{
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // Climbs one parent at a time: /home/a/new/file.txt with only /home/a existing gives /home/a.
    // The equality test stops at a path that is its own parent.
    while (!info.exists() && !info.isRoot()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            break;
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

} // namespace

bool isLocalFileSystemType(const QByteArray& type)
{
    QByteArray t = type.toLower();
    // "fuse.sshfs" becomes "sshfs"; 5 is the length of the prefix.
    if (t.startsWith("fuse."))
        t = t.mid(5);
    return !listed(kNetworkTypes, t) && !listed(kOpticalTypes, t);
}

QList<MountedVolume> mountedVolumes()
{
    QList<MountedVolume> volumes;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        // Invalid volumes and volumes that are not ready are left out of the list.
        if (!s.isValid() || !s.isReady())
            continue;
        const QString label = s.name().isEmpty() ? QString::fromLocal8Bit(s.device()) : s.name();
        volumes.append({s.rootPath(), label, s.fileSystemType(), s.isReadOnly(),
                        isLocalFileSystemType(s.fileSystemType())});
    }
    // Plain string order of mount points, so "/" comes before "/home", which comes before
    // "/home/x".
    std::sort(volumes.begin(), volumes.end(),
              [](const MountedVolume& a, const MountedVolume& b) { return a.rootPath < b.rootPath; });
    return volumes;
}

QString mountPointOf(const QString& path)
{
    if (path.trimmed().isEmpty())
        return {};
    const QStorageInfo storage(nearestExisting(path.trimmed()));
    return storage.isValid() ? storage.rootPath() : QString();
}

bool isLocalPath(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QStorageInfo storage(nearestExisting(path.trimmed()));
    return storage.isValid() && isLocalFileSystemType(storage.fileSystemType());
}

} // namespace velarin
