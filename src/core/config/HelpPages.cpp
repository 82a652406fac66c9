/*
 * Indexes the HTML help pages of a directory for search and context help. The constructor reads
 * each *.html file once, in name order, taking its title and three meta lists. search compares
 * folded text against titles and keywords and returns one topic per keyword. pageForContext and
 * pageForWindow return the first page that names the context or window, falling back to the index
 * page.
 */
#include "core/config/HelpPages.h"

#include "core/shell/TextDecoding.h"
#include "core/storage/FrenchOrder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace velarin {

namespace {

// Lower case without accents, for comparing what people type.
QString folded(const QString& text)
{
    QString plain;
    // Decomposition splits an accented letter into its base letter and a non-spacing mark;
    // dropping the marks and case folding makes "Évènement" compare as "evenement".
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    }
    return plain.toCaseFolded();
}

QString metaContent(const QString& html, const QString& name)
{
    // The name is escaped for the pattern; the tag must have name before content, both in double
    // quotes. No match gives an empty capture.
    const QRegularExpression meta(
        QStringLiteral(R"re(<meta\s+name="%1"\s+content="([^"]*)")re").arg(QRegularExpression::escape(name)),
        QRegularExpression::CaseInsensitiveOption);
    return meta.match(html).captured(1);
}

QStringList listOf(const QString& text, const QString& separators)
{
    QStringList items;
    // The separators form a character class, so ", " splits on commas or on spaces; items that are
    // empty after trimming are dropped.
    for (const QString& item : text.split(QRegularExpression(QStringLiteral("[%1]").arg(separators))))
        if (!item.trimmed().isEmpty())
            items << item.trimmed();
    return items;
}

bool hasIndex(const QString& directory)
{
    return !directory.isEmpty() && QFileInfo::exists(directory + QLatin1Char('/') + QLatin1String(HelpPages::kIndexFile));
}

} // namespace

HelpPages::HelpPages(const QString& directory) : m_directory(directory)
{
    if (directory.isEmpty())
        return;
    const QDir dir(directory);
    for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
        m_pages << readPage(dir.filePath(name));
}

HelpPages::Page HelpPages::readPage(const QString& file)
{
    QFile f(file);
    // An unreadable file is still listed, with an empty title and lists; having no keywords, it
    // never appears in search results.
    Page page{file, {}, {}, {}, {}};
    if (!f.open(QIODevice::ReadOnly))
        return page;
    const QString html = decodeTextFile(f.readAll());
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    page.title = title.match(html).captured(1).simplified();
    page.keywords = listOf(metaContent(html, QStringLiteral("keywords")), QStringLiteral(","));
    page.contexts = listOf(metaContent(html, QStringLiteral("velarin-context")), QStringLiteral(", "));
    page.windows = listOf(metaContent(html, QStringLiteral("velarin-windows")), QStringLiteral(", "));
    return page;
}

QString HelpPages::findDirectory()
{
    const QString program = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    // Tried in order, and the first directory holding the index file wins: the environment
    // variable, then a folder relative to the program, then the two compiled-in paths. An empty
    // candidate is skipped by hasIndex.
    const QString candidates[] = {
        qEnvironmentVariable("VELARIN_HELP_DIR"),
        program.isEmpty() ? QString() : QDir::cleanPath(program + QStringLiteral("/../share/velarin/help")),
        QStringLiteral(VELARIN_HELP_INSTALL_DIR),
        QStringLiteral(VELARIN_HELP_SOURCE_DIR),
    };
    for (const QString& dir : candidates) {
        if (hasIndex(dir))
            return dir;
    }
    return {};
}

QString HelpPages::indexPage() const
{
    return hasIndex(m_directory) ? m_directory + QLatin1Char('/') + QLatin1String(kIndexFile) : QString();
}

QList<HelpTopic> HelpPages::topics() const { return search({}); }

QList<HelpTopic> HelpPages::search(const QString& partial) const
{
    // An empty text is contained in every folded string, so topics() lists every keyword of every
    // page.
    const QString wanted = folded(partial.trimmed());
    QList<HelpTopic> found;
    for (const Page& page : m_pages) {
        // A match in the title lists all of the page's keywords; otherwise only the keywords
        // containing the text are listed.
        const bool inTitle = folded(page.title).contains(wanted);
        for (const QString& keyword : page.keywords) {
            if (inTitle || folded(keyword).contains(wanted))
                found << HelpTopic{keyword, page.title, page.file};
        }
    }
    // The keywords that begin with the text come first.
    const auto rank = [&wanted](const HelpTopic& t) { return folded(t.keyword).startsWith(wanted) ? 0 : 1; };
    // Keywords starting with the text come before the others; within each group they are in French
    // order, and the stable sort keeps equal keywords in page order.
    std::stable_sort(found.begin(), found.end(), [&rank](const HelpTopic& a, const HelpTopic& b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        return FrenchOrder::compare(a.keyword, b.keyword) < 0;
    });
    return found;
}

QString HelpPages::pageForContext(int context) const
{
    for (const Page& page : m_pages) {
        // The context number is compared as decimal text, and the first page in file-name order
        // wins.
        if (page.contexts.contains(QString::number(context)))
            return page.file;
    }
    return indexPage();
}

QString HelpPages::pageForWindow(const QString& objectName) const
{
    for (const Page& page : m_pages) {
        if (page.windows.contains(objectName))
            return page.file;
    }
    return indexPage();
}

} // namespace velarin
