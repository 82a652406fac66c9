/*
 * Resolves a fixed file name in a directory to the existing file of any letter case, else to the
 * name as given.
 */
#include "core/shell/FileNameCase.h"

#include <QDir>
#include <QFileInfo>

namespace velarin {

QString fileIgnoringCase(const QString& directory, const QString& name)
{
    const QDir dir(directory.isEmpty() ? QStringLiteral(".") : directory);
    const QString exact = directory.isEmpty() ? name : dir.filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList matches =
        dir.entryList({name}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& found : matches) {
        // The name filter may hold wildcards, so each listed name is checked for an equal
        // spelling.
        if (found.compare(name, Qt::CaseInsensitive) == 0)
            return directory.isEmpty() ? found : dir.filePath(found);
    }
    return exact;
}

} // namespace velarin
