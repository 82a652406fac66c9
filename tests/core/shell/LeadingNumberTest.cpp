/*
 * Checks leadingNumber, which reads the longest decimal number at the start of a string after
 * blanks and gives 0 when there is none. It also checks numberText, which writes a double with a
 * point and no exponent.
 */
#include "core/shell/LeadingNumber.h"

#include <gtest/gtest.h>

using namespace velarin;

namespace {

struct NumberCase {
    const char* text;
    double expected;
};

class LeadingNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumberTest, TakesTheLongestLeadingDecimalNumber)
{
    const NumberCase c = GetParam();
    EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Exponents and commas stop the number (1e5 gives 1, 1,5 gives 1), one sign is allowed but must
// touch the digits, and a lone sign or point gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, LeadingNumberTest,
    ::testing::Values(NumberCase{"200", 200}, NumberCase{" 200", 200},
                      NumberCase{" \t 7 mots de plus", 7}, NumberCase{"-1", -1},
                      NumberCase{"+3", 3}, NumberCase{"45000.25", 45000.25},
                      NumberCase{".5", 0.5}, NumberCase{"5.", 5}, NumberCase{"-.5x", -0.5},
                      NumberCase{"1.2.3", 1.2}, NumberCase{"12abc", 12},
                      NumberCase{"1e5", 1}, NumberCase{"7 8", 7}, NumberCase{"abc", 0},
                      NumberCase{"", 0}, NumberCase{"   ", 0}, NumberCase{"-", 0},
                      NumberCase{".", 0}, NumberCase{"--1", 0}, NumberCase{"- 1", 0},
                      NumberCase{"1,5", 1}, NumberCase{"x12", 0}));

TEST(NumberText, WritesPointDecimalsThatReadBack)
{
    // 46123.0000115741 needs many decimal places, so it checks that numberText keeps enough digits
    // to read back within 1e-9.
    for (double value : {45000.5, -1.0, 0.0, 200.0, 46123.0000115741}) {
        const QString text = numberText(value);
        EXPECT_FALSE(text.contains(u',')) << text.toStdString();
        EXPECT_FALSE(text.contains(u'e')) << text.toStdString();
        EXPECT_NEAR(leadingNumber(text), value, 1e-9) << text.toStdString();
    }
    EXPECT_EQ(numberText(-1), "-1");
    EXPECT_EQ(numberText(45000.5), "45000.5");
}

} // namespace
