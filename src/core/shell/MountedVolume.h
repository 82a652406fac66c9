#pragma once
// Mounted volumes: what the program's drives are on Linux.  A drive letter becomes
// the mount point of a path; a network drive is a volume whose file system is a
// network one (NFS, SMB/CIFS, sshfs and the like).
#include <QByteArray>
#include <QList>
#include <QString>

namespace velarin {

struct MountedVolume {
    QString rootPath;       // the mount point, "/" for the root
    QString name;           // the volume's label, or its device when it has none
    QByteArray fileSystemType;
    bool readOnly = false;
    bool local = true;
};

// The mounted volumes that hold files, root first, in mount point order.
QList<MountedVolume> mountedVolumes();

// The mount point of the volume holding path (the path's drive): the nearest
// existing folder of path decides.  Empty for an empty path.
QString mountPointOf(const QString& path);

// False for the file system types that reach another computer ("nfs", "nfs4",
// "cifs", "smb3", "sshfs", "fuse.sshfs", "9p", ...) and for optical discs
// ("iso9660", "udf"); true for the others (ext4, btrfs, vfat, tmpfs...).
bool isLocalFileSystemType(const QByteArray& type);

// True when path is on a local disc: its volume's file system is not a network one
// (nor an optical disc).  An empty path is not local.
bool isLocalPath(const QString& path);

} // namespace velarin
