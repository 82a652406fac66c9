#pragma once
// Dates as people see and type them: French formats over day counts.
#include "core/shell/Clock.h"

#include <QString>
#include <optional>

namespace velarin {

class ErrorReporter;

// "dd mmm yy hh:mm" with the French month abbreviations ("12 mars 96 14:05").
QString formatDisplayDate(DayCount date);
// "yyyy-mm-dd", the form kept in option lists.
QString formatIsoDate(DayCount date);
// "ddddd", the French short date "dd/mm/yyyy".
QString formatShortDate(DayCount date);

// The date (and time of day when one follows) that a text gives, day first:
// "12/3/96", "12/03/1996", "12-03-1996", "12.03.1996", "12 mars 1996",
// "12 MARS 96", "1996-03-12", optionally followed by "14:05", "14:05:30" or "14h05".
// Month names may be full or abbreviated, with or without accents and dot.
// Years of one or two digits fall in 1930-2029.
std::optional<DayCount> tryParseDate(const QString& text);
// A time of day ("14:05", "14:05:30", "14h05", "14h") as the fraction of a day.
std::optional<DayCount> tryParseTime(const QString& text);

// As above; a text that is not a date (time) is reported, display forced, and
// gives 0.
DayCount parseDate(const QString& text, ErrorReporter& reporter);
DayCount parseTime(const QString& text, ErrorReporter& reporter);

inline const QString kBadDateMessage = QStringLiteral(
    "Format de date invalide. Entrez une date selon le format courant (défini dans le panneau "
    "de configuration).");
inline const QString kBadTimeMessage = QStringLiteral(
    "Format de temps invalide. Entrez un temps selon le format courant (défini dans le panneau "
    "de configuration).");

// True when a is earlier than b to the minute: the seconds are left out of both.
bool earlierToTheMinute(DayCount a, DayCount b);

} // namespace velarin
