/*
 * Helpers for files named loosely: a wildcard lookup and a name lookup, both regardless of letter
 * case, the split of a path at its last slash, the program's state directory, French texts for
 * QFileDevice errors, and a copy that offers to retry. copyFile repeats copyOnce, which reads the
 * source in blocks into a QSaveFile and commits it, returning the error text built by
 * fileErrorDescription.
 */
#include "core/shell/FileUtils.h"

#include "core/shell/ErrorReporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velarin {

// Returns the bare name of the first match in case-free order, not its path; empty when the
// directory is missing or nothing matches.
QString fileExists(const QString& pattern)
{
    QString directory, namePattern;
    splitPath(pattern, directory, namePattern);
    if (namePattern.isEmpty())
        return {};
    // With no slash the current directory is searched; "/name" splits to an empty directory and
    // means the root.
    if (directory.isEmpty())
        directory = pattern.startsWith(u'/') ? QStringLiteral("/") : QStringLiteral(".");
    // "*.*" becomes "*" so that names without a dot match too.
    if (namePattern == QLatin1String("*.*"))
        namePattern = QStringLiteral("*");
    // Only * and ? are wildcards in the program's patterns: "[" stands for itself.
    namePattern.replace(u'[', QStringLiteral("[[]"));
    QDir dir(directory);
    if (!dir.exists())
        return {};
    dir.setNameFilters({namePattern});
    dir.setFilter(QDir::Files | QDir::Hidden); // without QDir::CaseSensitive: case-free
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    const QStringList names = dir.entryList();
    return names.isEmpty() ? QString() : names.first();
}

QString findFileIgnoringCase(const QString& directory, const QString& name)
{
    // An empty name gives an empty result rather than the directory.
    if (name.isEmpty())
        return {};
    const QDir dir(directory.isEmpty() ? QStringLiteral(".") : directory);
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    // Scanned only when the exact spelling is absent; directories count as matches too. Unlike
    // pathIgnoringCase, no match gives an empty string.
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

QString pathIgnoringCase(const QString& directory, const QString& name)
{
    const QString found = findFileIgnoringCase(directory, name);
    return found.isEmpty() ? QDir(directory).filePath(name) : found;
}

void splitPath(const QString& path, QString& directory, QString& file)
{
    // Without a slash the whole path is the file name, trailing blanks kept; with one, trailing
    // blanks go first: "docs/a.txt  " gives "docs" and "a.txt", and "/x" gives "" and "x".
    if (!path.contains(u'/')) {
        const QString whole = path; // path may be file itself
        directory.clear();
        file = whole;
        return;
    }
    qsizetype end = path.size();
    while (end > 0 && path[end - 1].isSpace())
        --end;
    const QString trimmed = path.left(end);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    // Both parts are built from path before either output is assigned, since path may be the same
    // string as directory or file.
    QString dirPart = trimmed.left(slash);
    QString filePart = trimmed.mid(slash + 1);
    directory = std::move(dirPart);
    file = std::move(filePart);
}

QString windowsDirectory()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // Relative values are to be ignored, as for every XDG base directory.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    // Creates the velarin directory, ignoring any failure, and returns it with a trailing slash.
    const QString dir = QDir::cleanPath(base + QStringLiteral("/velarin"));
    QDir().mkpath(dir);
    return dir + u'/';
}

QString fileErrorDescription(const QFileDevice& file)
{
    const QString name = QDir::toNativeSeparators(file.fileName());
    switch (file.error()) {
    case QFileDevice::NoError: return QString();
    case QFileDevice::ReadError: return QStringLiteral("Erreur de lecture du fichier %1.").arg(name);
    case QFileDevice::WriteError:
        return QStringLiteral("Erreur d'écriture du fichier %1 (disque plein ?).").arg(name);
    case QFileDevice::OpenError: {
        const QFileInfo info(file.fileName());
        // An open failure in a missing directory is named as such rather than as a missing file.
        if (!info.absoluteDir().exists())
            return QStringLiteral("Le répertoire %1 est introuvable.")
                .arg(QDir::toNativeSeparators(info.absolutePath()));
        return QStringLiteral("Impossible d'ouvrir le fichier %1 (fichier absent ou accès refusé).")
            .arg(name);
    }
    case QFileDevice::PermissionsError:
        return QStringLiteral("Accès refusé au fichier %1.").arg(name);
    case QFileDevice::ResourceError:
        return QStringLiteral("Ressources insuffisantes pour le fichier %1 (disque plein ?).").arg(name);
    case QFileDevice::RemoveError: return QStringLiteral("Impossible de supprimer le fichier %1.").arg(name);
    case QFileDevice::AbortError:
        return QStringLiteral("Opération interrompue sur le fichier %1.").arg(name);
    default: return QStringLiteral("Erreur sur le fichier %1.").arg(name);
    }
}

namespace {

// One attempt; on failure returns the reason.
QString copyOnce(const QString& source, const QString& destination)
{
    // An empty result means success.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fileErrorDescription(in);
    // Written beside the destination and renamed over it once complete, so that a
    // failed copy leaves the destination as it was.  In a folder where no new file
    // may be made, an existing destination that may be written is written in place.
    QSaveFile out(destination);
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly))
        return fileErrorDescription(out);
    char block[kCopyBlockSize];
    for (;;) {
        const qint64 n = in.read(block, kCopyBlockSize);
        if (n < 0)
            return fileErrorDescription(in);
        // read returns 0 at end of file and -1 on error.
        if (n == 0)
            break;
        if (out.write(block, n) != n)
            return fileErrorDescription(out);
    }
    if (!out.commit())
        return fileErrorDescription(out);
    return {};
}

} // namespace

bool copyFile(const QString& source, const QString& destination, ErrorReporter& reporter)
{
    // Each attempt copies the whole file again; the loop ends on success or when the person gives
    // any answer but Retry.
    for (;;) {
        const QString failure = copyOnce(source, destination);
        if (failure.isEmpty())
            return true;
        const int answer =
            reporter.showMessage(errorText(QStringLiteral("Le fichier n'a pu être recopié."), failure),
                                 static_cast<int>(Msg::RetryCancel) | Msg::Exclamation);
        if (answer != Msg::AnswerRetry)
            return false;
    }
}

} // namespace velarin
