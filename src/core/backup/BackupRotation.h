#pragma once
// Which backups of a base are kept.  For each of the last `daily` days that
// have backups, the first of the day (the base as it was that morning) and
// the last; before those days, the last backup of each of the last `weekly`
// weeks (Monday to Sunday) that have backups.  Every other one goes.
#include <QDateTime>
#include <QList>

namespace velarin {

// The times kept among `taken` (in any order), newest first.
QList<QDateTime> keptBackups(QList<QDateTime> taken, int daily, int weekly);

} // namespace velarin
