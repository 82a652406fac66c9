/*
 * Works on the identifier list as a plain string: each operation splits it on blanks, so runs of
 * blanks never form empty identifiers, and matching trims the id and ignores case, as in holds("12
 * AB3", "ab3").
 */
#include "core/references/ReferenceIdList.h"

namespace velarin::ReferenceIdList {

QStringList ids(const QString& list) { return list.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

bool holds(const QString& list, const QString& id)
{
    return ids(list).contains(id.trimmed(), Qt::CaseInsensitive);
}

QString with(const QString& list, const QString& id)
{
    if (holds(list, id))
        return list;
    const QString old = list.trimmed();
    const QString longer = old.isEmpty() ? id.trimmed() : old + QStringLiteral("  ") + id.trimmed();
    return longer.size() > kMaxLength ? QString() : longer;
}

QString without(const QString& list, const QString& id)
{
    QStringList kept = ids(list);
    kept.removeIf([&](const QString& w) { return w.compare(id.trimmed(), Qt::CaseInsensitive) == 0; });
    return kept.join(QLatin1Char(' '));
}

} // namespace velarin::ReferenceIdList
