#pragma once
// Jet's functions, registered on our own SQLite connections only (the base file
// never needs them to be read): Like, int, Val, CCur, CVDate, UCase, LCase,
// Left, Right, Mid, Len, Trim, Now, Date, Year, Month, Day, Format, Nz, InStr,
// Fix, and the program's own DateText; the conversions (JetConversions.cpp) and
// the date functions (JetDates.cpp).
#include "core/shell/Clock.h"

#include <QString>
#include <optional>

struct sqlite3;

namespace velarin {

class JetFunctions {
public:
    static void registerAll(sqlite3* db);
    static void registerConversions(sqlite3* db);
    static void registerDates(sqlite3* db);

    // The leading number of a text, as Val reads it ("12,5 kg" gives 12).
    static double val(const QString& text);
    // A date written the French way (day first): "12/03/96", "12-03-1996 10:30",
    // or "1996-03-12"; empty when the text is not a date.
    static std::optional<DayCount> parseFrenchDate(const QString& text);
    // A date of a #...# literal, written month first ("#03/12/1996#") or "yyyy-mm-dd".
    static std::optional<DayCount> parseLiteralDate(const QString& text);
    // DateText(day count): a date as it reads when taken as a text, "13/03/1996",
    // followed by " 06:00:00" when it has a time of day (to the nearest second);
    // a null text outside the years 100 to 9999.  The server has the same function.
    static QString dateText(DayCount days);
    // Format(value, format) for dates ("yyyy-mm-dd", "dd mmm yy hh:mm") and numbers ("0.00").
    static QString format(double value, bool isDate, const QString& format);
    // Format(value, name) for the named formats ("Short Date", "Percent", "ddddd" ...);
    // empty when the format has no name.
    static std::optional<QString> formatNamed(double value, const QString& name);
    // A number as Jet writes it in a text ("3", "1.5"), as & and CStr do.
    static QString numberText(double value);
};

} // namespace velarin
