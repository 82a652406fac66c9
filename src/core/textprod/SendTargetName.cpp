#include "core/textprod/SendTargetName.h"

#include <QDir>

namespace velarin {

namespace {

// Only what the file system refuses: no name, "." and "..", a NUL character,
// more than 255 bytes.
bool acceptable(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(QChar(0)) && name.toUtf8().size() <= 255;
}

} // namespace

SendTargetName SendTargetName::read(const QString& text, const QString& directory, const QString& pattern,
                                    const QStringList& listedFiles)
{
    SendTargetName out{directory, pattern, {}};
    const QString typed = text.trimmed();
    if (listedFiles.contains(typed)) {
        out.name = typed;
        return out;
    }
    QString name = typed;
    const qsizetype slash = typed.lastIndexOf(u'/');
    if (slash >= 0) {
        const QString part = slash == 0 ? QStringLiteral("/") : typed.left(slash);
        out.directory = QDir::cleanPath(QDir(directory).absoluteFilePath(part));
        name = typed.mid(slash + 1);
    }
    if (name.contains(u'*') || name.contains(u'?')) {
        out.pattern = name;
        return out;
    }
    // A plain name takes the extension of the pattern ("*.docx" gives ".docx").
    const qsizetype point = pattern.lastIndexOf(u'.');
    if (!name.isEmpty() && !name.contains(u'.') && pattern != u"*.*" && point >= 0)
        name += pattern.mid(point);
    if (acceptable(name))
        out.name = name;
    return out;
}

} // namespace velarin
