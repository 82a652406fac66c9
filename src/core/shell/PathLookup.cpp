/*
 * Finds a file in a directory whatever its letter case. The exact name wins when present;
 * otherwise the first entry equal to it without regard to case, hidden and system entries
 * included.
 */
#include "core/shell/PathLookup.h"

#include <QDir>

namespace velarin {

QString pathIgnoringCase(const QString& directory, const QString& name)
{
    const QDir dir(directory.isEmpty() ? QStringLiteral(".") : directory);
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(name);
}

} // namespace velarin
