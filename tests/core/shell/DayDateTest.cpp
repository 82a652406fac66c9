/*
 * Checks that toDayCount counts days and fractions of days from midnight of 30 December 1899,
 * negative before it, so noon of 1 January 1900 is 2.5, and that fromDayCount gives the same date
 * and time back.
 */
#include "core/shell/DayDate.h"

#include <gtest/gtest.h>

using namespace velarin;

TEST(DayDate, CountsAndBackAroundTheEpoch)
{
    struct Case {
        QDateTime when;
        double days;
    };
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(12, 0)), 2.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(1996, 3, 12), QTime(18, 0)), 35136.75},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(toDayCount(c.when), c.days) << c.when.toString().toStdString();
        EXPECT_EQ(fromDayCount(c.days), c.when) << c.days;
    }
}
