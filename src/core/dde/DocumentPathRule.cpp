#include "core/dde/DocumentPathRule.h"

#include <QDir>
#include <QFileInfo>

namespace velarin {

namespace {

bool isDocument(const QFileInfo& file)
{
    static const QStringList kExtensions{QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("odt"),
                                         QStringLiteral("rtf")};
    return kExtensions.contains(file.suffix(), Qt::CaseInsensitive);
}

// The file a path really names: every link followed, the folder's too; a new
// file is named in its folder as it really is.
QFileInfo realFile(const QFileInfo& file)
{
    if (file.exists())
        return QFileInfo(file.canonicalFilePath());
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return QFileInfo(folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName()));
}

QString realPath(const QString& path)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    return QDir::cleanPath(real.isEmpty() ? QFileInfo(path).absoluteFilePath() : real);
}

bool namesBaseFile(const QFileInfo& file, const QString& baseFile)
{
    if (baseFile.isEmpty())
        return false;
    const QString target = QDir::cleanPath(file.absoluteFilePath());
    const QString base = realPath(baseFile);
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        if (target.compare(base + suffix, Qt::CaseInsensitive) == 0)
            return true;
    // Beside the base, only documents are ever written.
    return !isDocument(file) && QDir::cleanPath(file.absolutePath()) == realPath(QFileInfo(baseFile).absolutePath());
}

} // namespace

QString documentPathProblem(const QString& path, const QString& baseFile)
{
    if (!QDir::isAbsolutePath(path))
        return QStringLiteral("Le chemin du document doit être absolu : ") + path;
    const QFileInfo named(path);
    if (named.isSymLink() && !named.exists())
        return QStringLiteral("Le lien du document ne mène à aucun fichier : ") + path;
    const QFileInfo file = realFile(named);
    if (namesBaseFile(file, baseFile))
        return QStringLiteral("Ce fichier appartient à la base d'idées : ") + path;
    if (!isDocument(named) || !isDocument(file))
        return QStringLiteral("Le document doit avoir l'extension .doc, .docx, .odt ou .rtf : ") + path;
    if (!file.dir().exists())
        return QStringLiteral("Le dossier du document n'existe pas : ") + named.absolutePath();
    return {};
}

} // namespace velarin
