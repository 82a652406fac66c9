#pragma once
// The list of the ideas linked to a reference (its field Cluqs): identifiers
// separated by blanks, found and removed as whole words.
#include <QString>
#include <QStringList>

namespace velarin {

namespace ReferenceIdList {

// The longest list the field takes.
inline constexpr int kMaxLength = 4083;

QStringList ids(const QString& list);
bool holds(const QString& list, const QString& id);
// The list with id added at its end (the old list trimmed, two blanks, the
// identifier); the list unchanged when it already holds id.  Empty when the
// result would be longer than kMaxLength.
QString with(const QString& list, const QString& id);
// The list without the word id, blanks kept single; other words that merely
// contain id stay ("1A" out of "21A3 1A" leaves "21A3").
QString without(const QString& list, const QString& id);

} // namespace ReferenceIdList

} // namespace velarin
