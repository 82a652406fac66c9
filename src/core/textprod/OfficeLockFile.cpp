/*
 * Finds out whether an office lock file names this user and computer. The file beside the document
 * is split on commas; fields 1 and 2 are taken as user and host. isHere compares them with the
 * login name and the computer name, the domain ignored. A missing or short file gives no owner.
 */
#include "core/textprod/OfficeLockFile.h"

#include "core/textprod/DocumentComposer.h"

#include <QFile>
#include <QSysInfo>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

namespace velarin {

namespace {

QString userName()
{
    // The password entry comes first; USER serves only when it is missing.
    if (const passwd* entry = getpwuid(getuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

// A computer's name with or without its domain.
bool sameHost(const QString& a, const QString& b)
{
    // Only the part before the first dot counts, case ignored, so "PC1.lan" and "pc1" match.
    return a.section(u'.', 0, 0).compare(b.section(u'.', 0, 0), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<OfficeLockOwner> OfficeLockFile::parse(const QByteArray& content)
{
    const QStringList fields = QString::fromUtf8(content).trimmed().split(u',');
    // Fewer than three fields, or an empty user, gives no owner.
    if (fields.size() < 3 || fields[1].isEmpty())
        return std::nullopt;
    return OfficeLockOwner{fields[1], fields[2]};
}

std::optional<OfficeLockOwner> OfficeLockFile::ownerOf(const QString& path)
{
    QFile lock(DocumentComposer::lockFileOf(path));
    if (!lock.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 4096 bytes are read.
    return parse(lock.read(4096));
}

bool OfficeLockFile::isHere(const OfficeLockOwner& owner)
{
    return owner.user == userName() && sameHost(owner.host, QSysInfo::machineHostName());
}

bool OfficeLockFile::openHere(const QString& path)
{
    const auto owner = ownerOf(path);
    return owner && isHere(*owner);
}

} // namespace velarin
