#include "core/dde/DocumentPathRule.h"

#include <QDir>
#include <QFileInfo>

namespace velarin {

namespace {

bool namesBaseFile(const QFileInfo& file, const QString& baseFile)
{
    if (baseFile.isEmpty())
        return false;
    const QString target = QDir::cleanPath(file.absoluteFilePath());
    const QString base = QDir::cleanPath(QFileInfo(baseFile).absoluteFilePath());
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        if (target.compare(base + suffix, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString documentPathProblem(const QString& path, const QString& baseFile)
{
    if (!QDir::isAbsolutePath(path))
        return QStringLiteral("Le chemin du document doit être absolu : ") + path;
    const QFileInfo file(path);
    static const QStringList kExtensions{QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("odt"),
                                         QStringLiteral("rtf")};
    if (!kExtensions.contains(file.suffix(), Qt::CaseInsensitive))
        return QStringLiteral("Le document doit avoir l'extension .doc, .docx, .odt ou .rtf : ") + path;
    if (!file.dir().exists())
        return QStringLiteral("Le dossier du document n'existe pas : ") + file.absolutePath();
    if (namesBaseFile(file, baseFile))
        return QStringLiteral("Ce fichier appartient à la base d'idées : ") + path;
    return {};
}

} // namespace velarin
