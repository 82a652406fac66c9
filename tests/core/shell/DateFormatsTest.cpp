/*
 * Tests conversion between DayCount values and texts. This covers the display, ISO and short
 * formats, and tryParseDate and tryParseTime, which give no value for a refused text. It also
 * covers parseDate and parseTime, which report a refusal through an ErrorReporter and give 0, and
 * earlierToTheMinute. at builds a day count from calendar fields. The display form uses French
 * month abbreviations and a two-digit year.
 */
#include "core/shell/DateFormats.h"
#include "core/shell/DayDate.h"
#include "core/shell/ErrorReporter.h"
#include "support/ScriptedInteraction.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace velarin;
using velarin::test::ScriptedInteraction;

namespace {

DayCount at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return toDayCount(QDateTime(QDate(y, m, d), QTime(h, min, s)));
}

TEST(DateFormats, FormatsOfADayCount)
{
    const DayCount d = at(1996, 3, 12, 14, 5, 59);
    // Seconds are dropped, not rounded: 14:05:59 shows as 14:05. The ISO and short forms carry no
    // time.
    EXPECT_EQ(formatDisplayDate(d), "12 mars 96 14:05");
    EXPECT_EQ(formatIsoDate(d), "1996-03-12");
    EXPECT_EQ(formatShortDate(d), "12/03/1996");
    EXPECT_EQ(formatDisplayDate(at(2004, 2, 1, 9, 0)), "01 févr. 04 09:00");
    // Day count 0 is midnight of 30 December 1899, shown with year 99.
    EXPECT_EQ(formatDisplayDate(0), "30 déc. 99 00:00");
}

TEST(DateFormats, DisplayedMonthsAreTheFrenchAbbreviationsAndReadBack)
{
    const QLocale fr(QLocale::French, QLocale::France);
    for (int month = 1; month <= 12; ++month) {
        const DayCount d = at(2011, month, 28, 23, 59);
        const QString shown = formatDisplayDate(d);
        // For day 28 at 23:59 the display is '28 ', then the month, then ' 11 23:59': 3 units
        // before and 9 after. The middle is therefore the month abbreviation, compared with Qt's
        // French short names.
        EXPECT_EQ(shown.mid(3, shown.size() - 3 - 9), fr.monthName(month, QLocale::ShortFormat));
        const auto back = tryParseDate(shown);
        ASSERT_TRUE(back.has_value()) << shown.toStdString();
        // The display reads back exactly because d has no seconds to lose. The ISO and short forms
        // read back as midnight of that day.
        EXPECT_DOUBLE_EQ(*back, d) << shown.toStdString();
        EXPECT_EQ(tryParseDate(formatIsoDate(d)), at(2011, month, 28));
        EXPECT_EQ(tryParseDate(formatShortDate(d)), at(2011, month, 28));
    }
}

TEST(DateFormats, AcceptedDateTexts)
{
    struct Case {
        QString text;
        DayCount expected;
    };
    // Accepted: '/', '-' or '.' between day, month and year, and surrounding spaces. Month names
    // may be in any case, with or without accents or a final period, full or abbreviated. ISO
    // order is accepted with '-'. A time may follow after a space, or after T in ISO, written with
    // ':' or 'h'.
    const Case cases[] = {
        {"12/3/96", at(1996, 3, 12)},
        {"12/03/1996", at(1996, 3, 12)},
        {"12-03-1996", at(1996, 3, 12)},
        {"12.03.1996", at(1996, 3, 12)},
        {"  12/03/1996 ", at(1996, 3, 12)},
        {"1/1/29", at(2029, 1, 1)}, // two-digit years: 1930 to 2029
        {"1/1/30", at(1930, 1, 1)},
        {"12 mars 1996", at(1996, 3, 12)},
        {"12 MARS 96", at(1996, 3, 12)},
        {"1 février 2000", at(2000, 2, 1)},
        {"1 FÉVR. 2000", at(2000, 2, 1)},
        {"1 fevr 2000", at(2000, 2, 1)},
        {"15 août 2003", at(2003, 8, 15)},
        {"15 AOUT 2003", at(2003, 8, 15)},
        {"3 juil. 2010", at(2010, 7, 3)},
        {"3 juin 2010", at(2010, 6, 3)},
        {"1996-03-12", at(1996, 3, 12)},
        {"29/02/2000", at(2000, 2, 29)},
        {"12/03/1996 14:05", at(1996, 3, 12, 14, 5)},
        {"12/03/1996 14:05:30", at(1996, 3, 12, 14, 5, 30)},
        {"12 mars 96 14h05", at(1996, 3, 12, 14, 5)},
        {"1996-03-12T08:00", at(1996, 3, 12, 8, 0)},
    };
    for (const Case& c : cases) {
        const auto got = tryParseDate(c.text);
        ASSERT_TRUE(got.has_value()) << c.text.toStdString();
        // Day counts are doubles, so they are compared to within a hundredth of a second.
        EXPECT_NEAR(*got, c.expected, kOneSecond / 100) << c.text.toStdString();
    }
}

TEST(DateFormats, RefusedDateTexts)
{
    // Refused: missing parts, days that do not exist (1900 is no leap year), month 13 and year
    // first with slashes. Also refused are 'JUI' and 'MA', which each begin two month names, and
    // an unknown month. So are hour 25, words or trailing text, mixed separators and too many
    // digits in day or year.
    const QString texts[] = {"", "demain", "12", "12/03", "31/02/2000", "29/02/1900", "12/13/1996",
                             "1996/03/12", "12 JUI 2010", "12 MA 2010", "12 brumaire 1996",
                             "12/03/1996 25:00", "12/03/1996 midi", "12/03/1996x", "12/03-1996",
                             "123/03/1996", "12/03/12345"};
    for (const QString& t : texts)
        EXPECT_FALSE(tryParseDate(t).has_value()) << t.toStdString();
}

TEST(DateFormats, TimeTexts)
{
    EXPECT_DOUBLE_EQ(*tryParseTime("14:05"), (14 * 3600 + 5 * 60) * kOneSecond);
    EXPECT_DOUBLE_EQ(*tryParseTime("8:05:30"), (8 * 3600 + 5 * 60 + 30) * kOneSecond);
    EXPECT_DOUBLE_EQ(*tryParseTime("14h05"), (14 * 3600 + 5 * 60) * kOneSecond);
    EXPECT_DOUBLE_EQ(*tryParseTime("14 h"), 14 * 3600 * kOneSecond);
    EXPECT_DOUBLE_EQ(*tryParseTime("0:00"), 0.0);
    // An hour alone needs 'h': '14 h' is read but '14' is not. 24:00 and a 60 in minutes or
    // seconds are refused.
    for (const QString t : {"", "14", "24:00", "12:60", "12:00:60", "midi", "12:00 demain"})
        EXPECT_FALSE(tryParseTime(t).has_value()) << t.toStdString();
}

struct ReportingFixture : ::testing::Test {
    ScriptedInteraction ui;
    ManualClock clock;
    ErrorReporter reporter{ui, clock};
};

TEST_F(ReportingFixture, TextsThatAreNotDatesAreReportedEveryTimeAndGiveZero)
{
    EXPECT_EQ(parseDate("pas une date", reporter), 0.0);
    EXPECT_EQ(parseDate("pas une date", reporter), 0.0); // forced: shown again at once
    EXPECT_EQ(parseTime("plus tard", reporter), 0.0);
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[0].text,
              "Format de date invalide. Entrez une date selon le format courant (défini dans le "
              "panneau de configuration).");
    EXPECT_EQ(ui.messages[1].text, ui.messages[0].text);
    EXPECT_EQ(ui.messages[2].text,
              "Format de temps invalide. Entrez un temps selon le format courant (défini dans le "
              "panneau de configuration).");
    EXPECT_EQ(ui.messages[0].flags, 48);
    EXPECT_EQ(ui.messages[0].title, "Velarin");
}

TEST_F(ReportingFixture, GoodTextsAreNotReported)
{
    EXPECT_EQ(parseDate("12/03/1996", reporter), at(1996, 3, 12));
    // A time is a fraction of a day: 06:00 is 0.25.
    EXPECT_DOUBLE_EQ(parseTime("06:00", reporter), 0.25);
    EXPECT_TRUE(ui.messages.empty());
}

TEST(DateFormats, EarlierToTheMinuteLeavesSecondsOut)
{
    const DayCount base = at(2020, 5, 17, 10, 30);
    // Seconds are cut before comparing. From 10:30:00, +60 s is 10:31 and so later, while +59 s is
    // still 10:30. 59 s against 61 s is 10:30 against 10:31, but 61 s and 119 s are both 10:31.
    EXPECT_TRUE(earlierToTheMinute(base, base + 60 * kOneSecond));
    EXPECT_FALSE(earlierToTheMinute(base, base + 59 * kOneSecond));
    EXPECT_FALSE(earlierToTheMinute(base + 59 * kOneSecond, base));
    EXPECT_FALSE(earlierToTheMinute(base, base));
    EXPECT_TRUE(earlierToTheMinute(base + 59 * kOneSecond, base + 61 * kOneSecond));
    EXPECT_FALSE(earlierToTheMinute(base + 61 * kOneSecond, base + 119 * kOneSecond));
    // A century apart: the two-digit year of the display must not confuse them.
    EXPECT_TRUE(earlierToTheMinute(at(1925, 1, 1), at(2025, 1, 1)));
    EXPECT_FALSE(earlierToTheMinute(at(2025, 1, 1), at(1925, 1, 1)));
}

} // namespace
