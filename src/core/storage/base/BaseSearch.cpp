/*
 * Walks the tree below a folder depth-first with an explicit stack, reading each directory once.
 * It records the directories that hold the base file and queues only subfolders on the same device
 * as the root. pollCancel runs for every visited directory; on every kPollEvery-th call it shows
 * the directory and samples the cancel request into m_cancelled, which ends the loop and is kept
 * for cancelled().
 */
#include "core/storage/base/BaseSearch.h"

#include "core/shell/StatusIndicator.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include <vector>

namespace velarin {

namespace {

// The device of a path, so that the search stays on one volume; -1 when unknown.
long long deviceOf(const QString& path)
{
    struct stat info {};
    // lstat describes a link itself rather than its target; any failure gives -1.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return static_cast<long long>(info.st_dev);
}

// One reading of a directory: whether it holds a base, and its folders.
struct Listing {
    bool holdsBase = false;
    QStringList folders; // in name order
};

Listing readDirectory(const QString& directory)
{
    Listing listing;
    // Hidden and system entries are listed so hidden folders are searched too; dot entries are
    // excluded, and names are sorted.
    const QFileInfoList entries = QDir(directory).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // Links are skipped before the directory test, so a link to a directory is never entered.
        if (entry.isSymLink())
            continue;
        if (entry.isDir())
            listing.folders << entry.filePath();
        else if (entry.isFile() && entry.fileName().compare(BaseSearch::kBaseFileName, Qt::CaseInsensitive) == 0)
            listing.holdsBase = true;
    }
    return listing;
}

} // namespace

bool BaseSearch::holdsBase(const QString& directory) { return readDirectory(directory).holdsBase; }

QStringList BaseSearch::findBases(const QString& folder)
{
    m_cancelled = false;
    QStringList found;
    const QString root = QDir::cleanPath(folder);
    const long long device = deviceOf(root);
    m_status.beginCancellable(QStringLiteral("Recherche des bases d'idées"));
    // Directories still to search, the next one last.
    std::vector<QString> pending{root};
    int visited = 0;
    while (!pending.empty()) {
        const QString directory = pending.back();
        pending.pop_back();
        // visited starts at 0, so the first directory is polled, then every sixteenth: 0, 16, 32.
        if (pollCancel(visited++, directory))
            break;
        const Listing listing = readDirectory(directory);
        if (directory != root && listing.holdsBase)
            found << directory;
        // Folders are pushed in reverse name order so the first name is popped next: for A, B and
        // C, A is searched, with all its subfolders, before B.
        for (auto path = listing.folders.crbegin(); path != listing.folders.crend(); ++path) {
            if (deviceOf(*path) == device)
                pending.push_back(*path);
        }
    }
    m_status.endCancellable();
    return found;
}

bool BaseSearch::pollCancel(int visited, const QString& directory)
{
    if (visited % kPollEvery != 0)
        return false;
    m_status.setCancellableText(QStringLiteral("Recherche des bases d'idées") + QStringLiteral("\n")
                                + directory);
    m_cancelled = m_status.cancelRequested();
    return m_cancelled;
}

} // namespace velarin
