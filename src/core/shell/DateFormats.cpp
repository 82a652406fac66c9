/*
 * Formats day counts as French or numeric dates, and parses typed dates and times into day counts.
 * Parsing normalizes the text first, then leadingDate tries the ISO, numeric and month-name forms
 * in turn, and tryParseDate accepts either nothing after the date or a blank or T followed by a
 * time that timeOfDay reads.
 */
#include "core/shell/DateFormats.h"

#include "core/shell/DayDate.h"
#include "core/shell/ErrorReporter.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace velarin {

namespace {

const QLocale& french()
{
    static const QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

// Upper case, without accents and with single blanks, so that "févr." and "FEVR."
// read alike.
QString normalized(const QString& text)
{
    // Decomposition (form D) splits "É" into "E" plus a combining accent, which the loop drops as
    // a non-spacing mark; simplified() trims the ends and reduces inner runs of blanks to one
    // space.
    const QString decomposed = text.simplified().toUpper().normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out;
}

// 1 to 12 for a French month name given whole or by an unambiguous beginning of at
// least three letters; 0 otherwise.
int monthFromName(const QString& upperName)
{
    static const QStringList names = {"JANVIER", "FEVRIER", "MARS",      "AVRIL",
                                      "MAI",     "JUIN",    "JUILLET",   "AOUT",
                                      "SEPTEMBRE", "OCTOBRE", "NOVEMBRE", "DECEMBRE"};
    // Two letters never name a month, even "MA". A full name returns at once; a beginning must fit
    // exactly one name.
    if (upperName.size() < 3)
        return 0;
    int found = 0;
    for (int i = 0; i < names.size(); ++i) {
        if (names[i] == upperName)
            return i + 1;
        if (names[i].startsWith(upperName)) {
            if (found != 0)
                return 0; // "JUI": juin or juillet
            found = i + 1;
        }
    }
    return found;
}

// Years of one or two digits fall in 1930-2029; longer ones are taken as written.
int fullYear(const QString& digits)
{
    const int y = digits.toInt();
    // For example "96" gives 1996, "29" 2029 and "30" 1930; with three or four digits, values
    // under 100 such as "0096" give 0, a year QDate rejects.
    if (digits.size() <= 2)
        return y < 30 ? 2000 + y : 1900 + y;
    return digits.size() >= 3 && y >= 100 ? y : 0;
}

std::optional<DayCount> timeOfDay(const QString& upperText)
{
    // Hours, then either colons with minutes and optional seconds, or H with optional minutes; the
    // text is already upper case, so "14h" matches. A bare "14" does not.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2})(?::(\\d{1,2})(?::(\\d{1,2}))?|H(\\d{1,2})?)$"));
    const auto m = re.match(upperText);
    if (!m.hasMatch())
        return std::nullopt;
    const int h = m.captured(1).toInt();
    // An absent capture converts to 0, so "14H" is 14:00 and "14:05" has 0 seconds.
    const int min = (m.captured(2).isEmpty() ? m.captured(4) : m.captured(2)).toInt();
    const int s = m.captured(3).toInt();
    if (h > 23 || min > 59 || s > 59)
        return std::nullopt;
    return (h * 3600 + min * 60 + s) * kOneSecond;
}

struct DateMatch {
    QDate date;
    qsizetype end = 0; // where the date ends in the text
};

std::optional<DateMatch> leadingDate(const QString& t)
{
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})"));
    static const QRegularExpression numeric(
        QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{1,4})(?!\\d)"));
    static const QRegularExpression named(
        QStringLiteral("^(\\d{1,2})[ ./-]*([A-Z]+)\\.?[ ./-]*(\\d{1,4})(?!\\d)"));
    // Tried in this order. In the numeric form both separators must be the same character, and
    // (?!\d) stops a year at four digits, so "12/03/19960" is not a date.
    if (const auto m = iso.match(t); m.hasMatch())
        return DateMatch{QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()),
                         m.capturedEnd()};
    if (const auto m = numeric.match(t); m.hasMatch())
        return DateMatch{QDate(fullYear(m.captured(4)), m.captured(3).toInt(), m.captured(1).toInt()),
                         m.capturedEnd()};
    if (const auto m = named.match(t); m.hasMatch()) {
        const int month = monthFromName(m.captured(2));
        // An unknown or ambiguous name ends the parse with no date.
        if (month == 0)
            return std::nullopt;
        return DateMatch{QDate(fullYear(m.captured(3)), month, m.captured(1).toInt()),
                         m.capturedEnd()};
    }
    return std::nullopt;
}

DayCount reportedOrZero(std::optional<DayCount> value, const QString& message,
                        ErrorReporter& reporter)
{
    if (value)
        return *value;
    reporter.reportError(message, true);
    return 0;
}

// Minutes since the day-count epoch, seconds left out.
qint64 wholeMinutes(DayCount d)
{
    // Julian day times 1440 plus hour and minute puts both dates on one minute scale, seconds
    // dropped.
    const QDateTime dt = fromDayCount(d);
    return dt.date().toJulianDay() * 1440 + dt.time().hour() * 60 + dt.time().minute();
}

} // namespace

QString formatDisplayDate(DayCount date)
{
    const QDateTime dt = fromDayCount(date);
    return french().toString(dt.date(), QStringLiteral("dd MMM yy")) + u' '
           + dt.time().toString(QStringLiteral("hh:mm"));
}

QString formatIsoDate(DayCount date)
{
    return fromDayCount(date).date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString formatShortDate(DayCount date)
{
    return fromDayCount(date).date().toString(QStringLiteral("dd/MM/yyyy"));
}

std::optional<DayCount> tryParseDate(const QString& text)
{
    const QString t = normalized(text);
    const auto found = leadingDate(t);
    // Impossible dates such as "31/02/2020" make QDate invalid; years under 100 are refused too.
    if (!found || !found->date.isValid() || found->date.year() < 100)
        return std::nullopt;
    DayCount result = toDayCount(found->date);
    const QString rest = t.mid(found->end);
    if (rest.isEmpty())
        return result;
    // After the date only a blank or "T" (a "t" already upper-cased) may follow: "12/03/1996x" is
    // refused.
    if (rest[0] != u' ' && rest[0] != u'T')
        return std::nullopt;
    const auto time = timeOfDay(rest.mid(1).trimmed());
    if (!time)
        return std::nullopt;
    // Days before 1899 keep their time of day as a positive fraction.
    return result < 0 ? result - *time : result + *time;
}

std::optional<DayCount> tryParseTime(const QString& text)
{
    // Blanks are removed, so "14 h 05" reads as "14H05".
    return timeOfDay(normalized(text).remove(u' '));
}

DayCount parseDate(const QString& text, ErrorReporter& reporter)
{
    return reportedOrZero(tryParseDate(text), kBadDateMessage, reporter);
}

DayCount parseTime(const QString& text, ErrorReporter& reporter)
{
    return reportedOrZero(tryParseTime(text), kBadTimeMessage, reporter);
}

bool earlierToTheMinute(DayCount a, DayCount b)
{
    // For example 10:00:59 and 10:00:01 on one day give false.
    return wholeMinutes(a) < wholeMinutes(b);
}

} // namespace velarin
