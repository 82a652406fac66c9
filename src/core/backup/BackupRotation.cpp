#include "core/backup/BackupRotation.h"

#include <algorithm>

namespace velarin {

namespace {

// A week as a number that grows with time, one per Monday to Sunday.
int weekOf(const QDate& day) { return static_cast<int>((day.toJulianDay() - (day.dayOfWeek() - 1)) / 7); }

// The first and last `taken` (newest first) of each of the last `days` days; `older` gets the rest.
QList<QDateTime> dailyKept(const QList<QDateTime>& taken, int days, QList<QDateTime>& older)
{
    QList<QDateTime> kept;
    int seen = 0;
    for (qsizetype i = 0; i < taken.size(); ++i) {
        const QDate day = taken[i].date();
        const bool lastOfDay = i == 0 || taken[i - 1].date() != day;
        const bool firstOfDay = i + 1 == taken.size() || taken[i + 1].date() != day;
        if (lastOfDay)
            ++seen;
        if (seen > days)
            older << taken[i];
        else if (lastOfDay || firstOfDay)
            kept << taken[i];
    }
    return kept;
}

} // namespace

QList<QDateTime> keptBackups(QList<QDateTime> taken, int daily, int weekly)
{
    std::sort(taken.begin(), taken.end(), std::greater<>());
    QList<QDateTime> older;
    QList<QDateTime> kept = dailyKept(taken, daily, older);
    int weeks = 0;
    for (qsizetype i = 0; i < older.size() && weeks < weekly; ++i) {
        if (i == 0 || weekOf(older[i - 1].date()) != weekOf(older[i].date())) {
            kept << older[i];
            ++weeks;
        }
    }
    return kept;
}

} // namespace velarin
