/*
 * Registers SQLite scalar functions that give Jet's string, number, date and formatting functions
 * on the program's connections, and holds the parsing and formatting helpers they share.
 * registerAll registers kFunctions, then the conversion and date functions. Each fn reads its
 * SQLite arguments through the jetsqlite helpers and sets one result. Dates travel as day counts
 * turned to and from dates with fromDayCount and toDayCount; parseDate, dateText, format and
 * formatNamed convert them to and from French-style text.
 */
#include "core/storage/jet/JetFunctions.h"

#include "core/shell/DayDate.h"
#include "core/storage/jet/JetLike.h"
#include "core/storage/jet/JetSqliteValues.h"

#include <QLocale>
#include <QRegularExpression>

#include <cctype>
#include <cmath>

namespace velarin {

namespace {

using namespace jetsqlite;

// Start, length and counts given to Left/Right/Mid: never negative, never huge.
qsizetype countArg(sqlite3_value* v)
{
    const double d = numberArg(v);
    // NaN and negative numbers give 0, since !(d > 0) holds for both. Values over a billion are
    // capped, and fractions are cut by the cast, so 2.7 gives 2.
    if (!(d > 0))
        return 0;
    return d > 1.0e9 ? static_cast<qsizetype>(1000000000) : static_cast<qsizetype>(d);
}

// The frequent pattern "PREFIX*" with a plain ASCII prefix, compared on the
// UTF-8 bytes: an accented letter can never equal an ASCII one.
bool asciiPrefixPattern(const unsigned char* p, int n)
{
    // Accepts at least one ASCII letter, digit or space followed by a final *, such as ABC*. A
    // lone * or anything with other wildcards goes to JetLike.
    if (n < 2 || p[n - 1] != '*')
        return false;
    for (int i = 0; i < n - 1; ++i)
        if (!std::isalnum(p[i]) && p[i] != ' ')
            return false;
    return true;
}

void fnLike(sqlite3_context* ctx, int argc, Args argv)
{
    // SQLite passes the LIKE operands as like(pattern, text), so argv[0] is the pattern and
    // argv[1] the text.
    if (anyNull(2, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    (void)argc;
    const auto* pattern = sqlite3_value_text(argv[0]);
    const int patternBytes = sqlite3_value_bytes(argv[0]);
    if (asciiPrefixPattern(pattern, patternBytes)) {
        const auto* text = sqlite3_value_text(argv[1]);
        const int textBytes = sqlite3_value_bytes(argv[1]);
        const int n = patternBytes - 1;
        // Compares the first n bytes, the pattern less its *, ignoring ASCII case, and the text
        // must be at least that long: abcdef matches ABC* and gives 1.
        sqlite3_result_int(ctx, textBytes >= n && sqlite3_strnicmp(reinterpret_cast<const char*>(text),
                                                                   reinterpret_cast<const char*>(pattern), n) == 0);
        return;
    }
    sqlite3_result_int(ctx, JetLike::matches(textArg(argv[1]), textArg(argv[0])) ? 1 : 0);
}

void fnInt(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    resultNumber(ctx, std::floor(numberArg(argv[0])));
}

void fnFix(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    resultNumber(ctx, std::trunc(numberArg(argv[0])));
}

void fnDateText(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    const QString text = JetFunctions::dateText(numberArg(argv[0]));
    // dateText returns a null string outside the range a date field holds; that becomes SQL NULL.
    if (text.isNull())
        sqlite3_result_null(ctx);
    else
        resultText(ctx, text);
}

void fnVal(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    sqlite3_result_double(ctx, JetFunctions::val(textArg(argv[0])));
}

void fnCCur(sqlite3_context* ctx, int argc, Args argv)
{
    // Rounds to four decimals, as a currency value keeps them: 1.23456 gives 1.2346.
    VELARIN_NULL_IN_NULL_OUT
    sqlite3_result_double(ctx, std::round(numberArg(argv[0]) * 10000.0) / 10000.0);
}

void fnCVDate(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    const int type = sqlite3_value_type(argv[0]);
    // Numbers pass through unchanged as day counts. Text is parsed day first, so 03/04/2001 is 3
    // April 2001, and text that is not a date is an error.
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    }
    const auto d = JetFunctions::parseFrenchDate(textArg(argv[0]));
    if (!d) {
        sqlite3_result_error(ctx, "Type incompatible : la valeur n'est pas une date", -1);
        return;
    }
    sqlite3_result_double(ctx, *d);
}

void fnUCase(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    resultText(ctx, textArg(argv[0]).toUpper());
}

void fnLCase(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    resultText(ctx, textArg(argv[0]).toLower());
}

void fnLeft(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    resultText(ctx, textArg(argv[0]).left(countArg(argv[1])));
}

void fnRight(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    resultText(ctx, textArg(argv[0]).right(countArg(argv[1])));
}

void fnMid(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    const QString s = textArg(argv[0]);
    const qsizetype start = countArg(argv[1]);
    if (start < 1) {
        sqlite3_result_error(ctx, "Argument incorrect dans Mid", -1);
        return;
    }
    // Mid counts from 1: Mid("abcdef", 2, 3) gives bcd. A start of 0 or below, which countArg
    // turns into 0, is an error.
    resultText(ctx, argc > 2 ? s.mid(start - 1, countArg(argv[2])) : s.mid(start - 1));
}

void fnLen(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    sqlite3_result_int64(ctx, textArg(argv[0]).size());
}

void fnTrim(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    QString s = textArg(argv[0]);
    qsizetype b = 0;
    qsizetype e = s.size();
    // Only spaces are trimmed; tabs and line breaks at either end stay.
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    resultText(ctx, s.mid(b, e - b));
}

void fnNow(sqlite3_context* ctx, int, Args)
{
    // Now is the local date and time of day; Date has no time part.
    sqlite3_result_double(ctx, toDayCount(QDateTime::currentDateTime()));
}

void fnDate(sqlite3_context* ctx, int, Args)
{
    sqlite3_result_double(ctx, toDayCount(QDate::currentDate()));
}

template <int Part> void fnDatePart(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    const auto days = dateAt(ctx, argv, 0);
    if (!days)
        return;
    const QDate d = fromDayCount(*days).date();
    // Part picks the year (0), the month (1) or the day (2).
    sqlite3_result_int(ctx, Part == 0 ? d.year() : Part == 1 ? d.month() : d.day());
}

void fnFormat(sqlite3_context* ctx, int argc, Args argv)
{
    // Format of NULL hands an empty QString() to resultText rather than setting NULL itself.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        resultText(ctx, QString());
        return;
    }
    if (argc < 2 || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        resultText(ctx, textArg(argv[0]));
        return;
    }
    const QString fmt = textArg(argv[1]);
    // A text is formatted when it reads as a date, and then as a date.
    const bool number = isNumber(argv[0]);
    const std::optional<double> value = dateArg(argv[0]);
    if (!value) {
        resultText(ctx, textArg(argv[0]));
        return;
    }
    // Named formats such as Short Date or Percent are tried first, whatever the value's type.
    if (const auto named = JetFunctions::formatNamed(*value, fmt)) {
        resultText(ctx, *named);
        return;
    }
    static const QRegularExpression dateFormat(QStringLiteral("[dmyhns]"), QRegularExpression::CaseInsensitiveOption);
    // A number is formatted as a date only when the format holds d, m, y, h, n or s:
    // Format(3.14159, "0.00") takes the number path and gives 3.14. A text that read as a date is
    // always formatted as one.
    resultText(ctx, JetFunctions::format(*value, !number || dateFormat.match(fmt).hasMatch(), fmt));
}

void fnNz(sqlite3_context* ctx, int argc, Args argv)
{
    // Nz returns its first argument when it is not NULL, then the second when given, and otherwise
    // empty text.
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        resultText(ctx, QString());
}

void fnInStr(sqlite3_context* ctx, int argc, Args argv)
{
    VELARIN_NULL_IN_NULL_OUT
    qsizetype start = 1;
    int first = 0;
    if (argc == 3) {
        // With three arguments the first is the start, counted from 1; with two, the search starts
        // at 1.
        start = countArg(argv[0]);
        first = 1;
        if (start < 1) {
            sqlite3_result_error(ctx, "Argument incorrect dans InStr", -1);
            return;
        }
    }
    const QString haystack = textArg(argv[first]);
    const QString needle = textArg(argv[first + 1]);
    // A start past one beyond the end finds nothing, giving 0.
    if (start > haystack.size() + 1) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const qsizetype at = haystack.indexOf(needle, start - 1, Qt::CaseInsensitive);
    // The search ignores case: InStr("abcabc", "C") gives 3. A miss is -1 from indexOf, which the
    // + 1 turns into Jet's 0.
    sqlite3_result_int64(ctx, at + 1);
}

#undef VELARIN_NULL_IN_NULL_OUT

// Registering like replaces SQLite's own LIKE operator on these connections; the three-argument
// form is the one SQLite calls for LIKE … ESCAPE. Left and Right are registered as jet_left and
// jet_right.
const Registration kFunctions[] = {
    {"like", 2, fnLike, true},     {"like", 3, fnLike, true},       {"int", 1, fnInt, true},
    {"val", 1, fnVal, true},       {"ccur", 1, fnCCur, true},       {"cvdate", 1, fnCVDate, true},
    {"cdate", 1, fnCVDate, true},  {"ucase", 1, fnUCase, true},     {"lcase", 1, fnLCase, true},
    {"jet_left", 2, fnLeft, true}, {"jet_right", 2, fnRight, true},     {"mid", 2, fnMid, true},
    {"mid", 3, fnMid, true},       {"len", 1, fnLen, true},         {"trim", 1, fnTrim, true},
    {"now", 0, fnNow, false},      {"date", 0, fnDate, false},      {"year", 1, fnDatePart<0>, true},
    {"month", 1, fnDatePart<1>, true}, {"day", 1, fnDatePart<2>, true}, {"format", 1, fnFormat, true},
    {"format", 2, fnFormat, true}, {"nz", 1, fnNz, true},           {"nz", 2, fnNz, true},
    {"instr", 2, fnInStr, true},   {"instr", 3, fnInStr, true},     {"fix", 1, fnFix, true},
    {"datetext", 1, fnDateText, true},
};

// Two-digit years as the system reads them: 00-29 in this century, 30-99 in the last.
int fullYear(int y, qsizetype digits)
{
    // The number of digits comes from the captured text, so 01 gives 2001, 75 gives 1975, and 1999
    // or 0075 stay as written.
    if (digits > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

std::optional<DayCount> buildDate(int year, int month, int day, const QString& timePart)
{
    // An impossible date such as 31/02 gives nothing rather than carrying over as DateSerial does.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    DayCount result = toDayCount(date);
    if (timePart.isEmpty())
        return result;
    // The time is H:M or H:M:S with one or two digits each. 25:00 matches the pattern but is
    // refused by QTime.
    static const QRegularExpression timeRe(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const auto m = timeRe.match(timePart.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!t.isValid())
        return std::nullopt;
    // The time adds its fraction of a day: 12:00 adds 0.5.
    return result + t.msecsSinceStartOfDay() / 86400000.0;
}

std::optional<DayCount> parseDate(const QString& text, bool dayFirst)
{
    static const QRegularExpression iso(QStringLiteral("^\\s*(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})(?:[ T](.*))?$"));
    // A time alone is that time on day 0.
    static const QRegularExpression timeOnly(QStringLiteral("^\\s*\\d{1,2}:\\d{1,2}(?::\\d{1,2})?\\s*$"));
    if (timeOnly.match(text).hasMatch())
        return buildDate(1899, 12, 30, text);
    static const QRegularExpression dmy(QStringLiteral("^\\s*(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2,4})(?:\\s+(.*))?$"));
    // The ISO form yyyy-mm-dd (or with slashes) is tried before the day-month-year one. The time
    // may follow a space or a T.
    if (const auto m = iso.match(text); m.hasMatch())
        return buildDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4));
    if (const auto m = dmy.match(text); m.hasMatch()) {
        const int a = m.captured(1).toInt();
        const int b = m.captured(2).toInt();
        const int y = fullYear(m.captured(3).toInt(), m.captured(3).size());
        // dayFirst decides the order: 03/04/01 is 3 April 2001 in French order and 4 March 2001 in
        // literal order.
        return dayFirst ? buildDate(y, b, a, m.captured(4)) : buildDate(y, a, b, m.captured(4));
    }
    return std::nullopt;
}

} // namespace

void JetFunctions::registerAll(sqlite3* db)
{
    registerEach(db, std::begin(kFunctions), std::end(kFunctions));
    registerConversions(db);
    registerDates(db);
}

double JetFunctions::val(const QString& text)
{
    QString digits;
    // Spaces, tabs and line breaks are removed everywhere before reading, so "1 2 3" gives 123.
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            digits += c;
    // Only the leading number is read: 12abc gives 12, abc gives 0. A number too large to hold
    // also gives 0.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto m = number.match(digits);
    if (!m.hasMatch())
        return 0.0;
    bool ok = false;
    const double d = m.captured(0).toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

std::optional<DayCount> JetFunctions::parseFrenchDate(const QString& text) { return parseDate(text, true); }

std::optional<DayCount> JetFunctions::parseLiteralDate(const QString& text) { return parseDate(text, false); }

QString JetFunctions::dateText(DayCount days)
{
    // The dates a date field holds: from 1 January 100 to 31 December 9999.
    if (!(days >= -657434.0 && days < 2958466.0))
        return {};
    // The count is rounded to the second before formatting. A count with no time part prints as
    // the date alone.
    const QDateTime t = fromDayCount(std::round(days * 86400.0) / 86400.0);
    return t.toString(t.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString JetFunctions::format(double value, bool isDate, const QString& fmt)
{
    if (!isDate) {
        const qsizetype dot = fmt.indexOf(QLatin1Char('.'));
        // The decimals are the characters after the first dot of the format: 0.00 gives 2 and #
        // gives 0, at most 15. The rest of the format is not read.
        const int decimals = dot < 0 ? 0 : static_cast<int>(fmt.size() - dot - 1);
        return QString::number(value, 'f', std::min(decimals, 15));
    }
    // Counts that are not finite, or lie far beyond the years a date can hold, print as plain
    // numbers.
    if (!std::isfinite(value) || std::fabs(value) > 2.9e6)
        return QString::number(value);
    // Jet's date letters (m for month, n for minutes) in Qt's spelling.
    QString qt = fmt;
    // Jet's mm right after a colon means minutes. It is held as :§ while mmmm, mmm and mm become
    // Qt's month letters, then restored, and nn becomes Qt's mm. So dd/mm/yyyy hh:mm becomes
    // dd/MM/yyyy hh:mm.
    qt.replace(QLatin1String(":mm"), QStringLiteral(":\u00a7"));
    qt.replace(QLatin1String("mmmm"), QLatin1String("MMMM"));
    qt.replace(QLatin1String("mmm"), QLatin1String("MMM"));
    qt.replace(QLatin1String("mm"), QLatin1String("MM"));
    qt.replace(QStringLiteral(":\u00a7"), QLatin1String(":mm"));
    qt.replace(QLatin1String("nn"), QLatin1String("mm"));
    // The French locale gives French month and day names for MMM, MMMM and dddd.
    return QLocale(QLocale::French, QLocale::France).toString(fromDayCount(value), qt);
}

QString JetFunctions::numberText(double value)
{
    // Whole numbers below 1e15 print without decimals (42.0 gives 42); others print with 15
    // significant digits.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1.0e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

std::optional<QString> JetFunctions::formatNamed(double value, const QString& name)
{
    const QLocale french(QLocale::French, QLocale::France);
    const QString key = name.trimmed().toLower();
    const QDateTime when = fromDayCount(value);
    const auto date = [&](const QString& qt) { return french.toString(when, qt); };
    if (key == QLatin1String("general date"))
        return std::fabs(value) < 1.0 && value != 0.0 ? date(QStringLiteral("HH:mm:ss")) : dateText(value);
    if (key == QLatin1String("long date") || key == QLatin1String("dddddd"))
        return date(QStringLiteral("dddd d MMMM yyyy"));
    if (key == QLatin1String("medium date"))
        return date(QStringLiteral("dd-MMM-yy"));
    if (key == QLatin1String("short date") || key == QLatin1String("ddddd"))
        return date(QStringLiteral("dd/MM/yyyy"));
    if (key == QLatin1String("long time") || key == QLatin1String("ttttt"))
        return date(QStringLiteral("HH:mm:ss"));
    if (key == QLatin1String("medium time"))
        return date(QStringLiteral("hh:mm AP"));
    if (key == QLatin1String("short time"))
        return date(QStringLiteral("HH:mm"));
    if (key == QLatin1String("general number"))
        return numberText(value);
    // Fixed removes the group separator that Standard keeps.
    if (key == QLatin1String("fixed"))
        return french.toString(value, 'f', 2).remove(french.groupSeparator());
    if (key == QLatin1String("standard"))
        return french.toString(value, 'f', 2);
    if (key == QLatin1String("currency"))
        return french.toString(value, 'f', 2) + QStringLiteral(" €");
    if (key == QLatin1String("percent"))
        return french.toString(value * 100.0, 'f', 2).remove(french.groupSeparator()) + QLatin1Char('%');
    if (key == QLatin1String("scientific"))
        return french.toString(value, 'E', 2);
    if (key == QLatin1String("yes/no"))
        return value != 0.0 ? QStringLiteral("Oui") : QStringLiteral("Non");
    if (key == QLatin1String("true/false"))
        return value != 0.0 ? QStringLiteral("Vrai") : QStringLiteral("Faux");
    if (key == QLatin1String("on/off"))
        return value != 0.0 ? QStringLiteral("Actif") : QStringLiteral("Inactif");
    // An unknown name gives nothing, so fnFormat falls back to format().
    return std::nullopt;
}

} // namespace velarin
