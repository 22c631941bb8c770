#include <gtest/gtest.h>

#include <string>

#include "reports/statistics/StatisticsCell.h"

namespace veltrano {
namespace {

TEST(StatisticsCellTest, TakenOverEligibleWithItsRatio) {
    const struct {
        double taken;
        double eligible;
        const char* text;
    } cases[] = {
        {3, 5, "3/5 = .6000"},
        {2, 4.5, "2/4.5 = .4444"},
        {6, 6, "6/6 = 1.0000"},
        {1, 0.5, "1/.5 = 2.0000"},
        {0.5, 2, "0.5/2 = .2500"},
        {3, 2, "3/2 = 1.5000"},
        {3, 4, "3/4 = .7500"},
        {5, 4, "5/4 = 1.2500"},
        {0, 7, "0/7 = .0000"},
        {1, 32, "1/32 = .0313"},  // 0.03125: the half goes away from zero
        {2, 3, "2/3 = .6667"},
        {0.1 + 0.2, 1, "0.3/1 = .3000"},  // taken in fifteen digits
        {5, 0, ""},                       // nothing eligible: a blank cell, nothing divided
        {0, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatisticsCellText(c.taken, c.eligible), c.text) << c.taken << "/" << c.eligible;
}

TEST(StatisticsCellTest, EligibleDaysShowTheirHundredthsOnlyWhenThereAreAny) {
    const struct {
        double eligible;
        const char* text;
    } cases[] = {
        {12, "12"},        {12.5, "12.5"},       {12.004, "12"},  // hundredths 0: the whole form
        {12.25, "12.25"},  {0.25, ".25"},        {0.5, ".5"},
        {0.29, ".29"},                      // 28.999... hundredths still count as some
        {12.255, "12.26"},                  // rounded on the decimal digits, half away from zero
        {12.125, "12.13"}, {12.999, "13"},  // rounds to a whole number: no point left dangling
        {0.004, "0"},                       // a digit even when the whole form rounds to nothing
        {12.6, "12.6"},    {1234567, "1234567"},
    };
    for (const auto& c : cases) EXPECT_EQ(StatisticsEligibleText(c.eligible), c.text) << c.eligible;

    EXPECT_EQ(StatisticsRatioText(1.0 / 32), ".0313");
    EXPECT_EQ(StatisticsRatioText(0.99995), "1.0000");  // the carry reaches the whole part
    EXPECT_EQ(StatisticsRatioText(12.5), "12.5000");
}

}  // namespace
}  // namespace veltrano
