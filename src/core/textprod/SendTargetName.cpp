#include "core/textprod/SendTargetName.h"

#include <QDir>

namespace velarin {

namespace {

bool acceptable(const QString& name)
{
    const qsizetype point = name.indexOf(u'.');
    if (point < 0)
        return !name.isEmpty() && name.size() <= 9;
    return point >= 1 && point <= 8 && name.size() - point - 1 <= 4 && name.lastIndexOf(u'.') == point;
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
    if (!name.isEmpty() && !name.contains(u'.') && pattern != u"*.*")
        name += pattern.right(4);
    if (acceptable(name))
        out.name = name;
    return out;
}

} // namespace velarin
