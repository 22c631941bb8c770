/*
 * Checks the date and time texts. Each moment is compared in its general, 12-hour, HH:MM and
 * HH:MM:SS forms, then short and long dates are checked, including weekday names.
 */
#include <gtest/gtest.h>

#include "common/DateTexts.h"

namespace veltrano {
namespace {

// One moment with the four texts it must produce.
struct TimeCase {
    DateTime moment;
    const char* general;
    const char* time;
    const char* hhmm;
    const char* hhmmss;
};

TEST(DateTexts, TwelveAndTwentyFourHourFormsAroundMidnightAndNoon) {
    // Hour 0 shows as 12 AM and hour 12 as 12 PM, while the 24-hour forms keep 00 and 12.
    const TimeCase cases[] = {
        {{{2009, 9, 1}, 10, 0, 0}, "9/1/2009 10:00:00 AM", "10:00:00 AM", "10:00", "10:00:00"},
        {{{2009, 9, 14}, 14, 5, 9}, "9/14/2009 2:05:09 PM", "2:05:09 PM", "14:05", "14:05:09"},
        // Midnight: the general form shows the date alone; the clock forms still show the time.
        {{{2009, 12, 31}, 0, 0, 0}, "12/31/2009", "12:00:00 AM", "00:00", "00:00:00"},
        {{{2009, 12, 31}, 0, 0, 1}, "12/31/2009 12:00:01 AM", "12:00:01 AM", "00:00", "00:00:01"},
        {{{2010, 1, 2}, 12, 30, 0}, "1/2/2010 12:30:00 PM", "12:30:00 PM", "12:30", "12:30:00"},
        {{{2010, 1, 2}, 23, 59, 59}, "1/2/2010 11:59:59 PM", "11:59:59 PM", "23:59", "23:59:59"},
    };
    for (const TimeCase& c : cases) {
        // Failures are labelled with the case's general text, so a failing row can be identified.
        SCOPED_TRACE(c.general);
        EXPECT_EQ(GeneralDateText(c.moment), c.general);
        EXPECT_EQ(TimeText(c.moment), c.time);
        // HH:MM drops the seconds without rounding, so 23:59:59 gives "23:59".
        EXPECT_EQ(HhMmText(c.moment), c.hhmm);
        EXPECT_EQ(HhMmSsText(c.moment), c.hhmmss);
    }
}

TEST(DateTexts, ShortAndLongDates) {
    EXPECT_EQ(ShortDateText({2009, 9, 14}), "9/14/2009");
    EXPECT_EQ(ShortDateText({2010, 12, 1}), "12/1/2010");
    EXPECT_EQ(LongDateText({2009, 9, 14}), "Monday, September 14, 2009");
    // A leap day checks that February 29 gets the right weekday.
    EXPECT_EQ(LongDateText({2012, 2, 29}), "Wednesday, February 29, 2012");
    EXPECT_EQ(LongDateText({2010, 1, 3}), "Sunday, January 3, 2010");
}

}  // namespace
}  // namespace veltrano
