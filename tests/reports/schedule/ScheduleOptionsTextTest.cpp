// The scheduling options in words: which lines the option sets give, exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "reports/schedule/ScheduleFixture.h"

namespace veltrano {
namespace {

using Lines = std::vector<std::string>;

// Each test starts from the fixture's loaded month with default options, changes ds.options,
// ds.generalSettings or run, and then reads back the words SchedulingOptionsLines gives for them.
class ScheduleOptionsTextTest : public test::ScheduleReportFixture {
protected:
    void SetUp() override {
        ScheduleReportFixture::SetUp();
        // The month is loaded after the base SetUp has built ctx, run and ds, so every test sees
        // the same defaults before it changes them.
        loadMonth();
    }
    // The flag defaults to false, which leaves out the line for the increase of maximum days;
    // EverydayOptionsInWords checks both values.
    Lines lines(bool hasMaxDaysLimit = false) { return SchedulingOptionsLines(ctx, run, hasMaxDaysLimit); }
    // The lines after "Non-default advanced options -".
    Lines advanced() {
        const Lines all = lines();
        // When every advanced option is at its default, this heading is not printed at all, and
        // the line "All advanced options set to defaults" comes in its place.
        auto at = std::find(all.begin(), all.end(), "Non-default advanced options -");
        // Returning "(all defaults)" when the heading is missing lets a test compare one short
        // list in both cases; otherwise the result is every line after the heading, to the end.
        return at == all.end() ? Lines{"(all defaults)"} : Lines(at + 1, all.end());
    }
    // Appends one pair of call types to nDoNotAllowTogether, where (0, 0) holds the count and
    // column n holds the pair in rows 0 and 1. On an empty list n is 1, so pair(1, 2) fills column
    // 1 and sets the count to 1, and a second call fills column 2.
    void pair(int first, int second) {
        auto& pairs = ds.options.nDoNotAllowTogether;
        const int n = pairs(0, 0) + 1;
        // Widening the second dimension to 0..n before writing column n keeps every index written
        // below in range.
        pairs.redimPreserve({Bounds{0, 1}, Bounds{0, n}}, 0);
        pairs(0, 0) = n;
        pairs(0, n) = first;
        pairs(1, n) = second;
        ds.options.bDoNotAllowTogether = true;
    }
    static bool Has(const Lines& l, const std::string& text) { return std::find(l.begin(), l.end(), text) != l.end(); }
};

// With default options the text is these seven lines in this order, with the advanced options
// summed up in one line.
TEST_F(ScheduleOptionsTextTest, TheDefaultsReadAsSevenLines) {
    EXPECT_EQ(lines(),
              (Lines{"Scheduling options:", "Nominal Days Off Between Night Calls =  1",
                     "Nominal maximum night calls per month - unrestricted",
                     "Scheduling Order Forced - Night Call, Holidays, Weekends, Fridays",
                     "Automatic spacing of each call type - On minimum",
                     "Minimum weekends between any weekend night call =  0", "All advanced options set to defaults"}));
}

TEST_F(ScheduleOptionsTextTest, EverydayOptionsInWords) {
    auto& o = ds.options;
    auto& g = ds.generalSettings;
    // Numbers print in a two-character field after "= ", so 2 reads "=  2" and 30 reads "= 30".
    g.nDaysOffNightCall = 2;
    o.nMaxNCMonth = 30;
    run.bForceOrder = false;  // the run's order, whatever the stored option says
    o.bForceOrder = true;
    o.bAutoSpace = false;
    o.bIncludeFridays = true;
    o.nSpaceWeekends = 1;
    // This is printed only when lines(true) is asked for; with lines(false) the same 31 days gives
    // no line.
    o.nIncreaseMaxDays = 31;
    EXPECT_EQ(lines(true),
              (Lines{"Scheduling options:", "Nominal Days Off Between Night Calls =  2",
                     "Nominal maximum night calls per month = 30", "Scheduling Order Not Forced",
                     "Automatic spacing of each call type - Off", "Fridays spaced as weekends",
                     "Minimum weekends between any weekend night call =  1",
                     "Non-zero maximum days increased by 31 days", "All advanced options set to defaults"}));
    // Without an active maximum from 1 to 30 the increase is not mentioned.
    EXPECT_FALSE(Has(lines(false), "Non-zero maximum days increased by 31 days"));
}

TEST_F(ScheduleOptionsTextTest, AutomaticSpacingLevelsAndDaysOff) {
    auto& o = ds.options;
    // There is one expected line per level from 0 to 3; the null at level 3 means that level
    // prints no spacing line at all.
    const char* const expected[] = {"Automatic spacing of each call type - On maximum",
                                    "Automatic spacing of each call type - On medium",
                                    "Automatic spacing of each call type - On minimum", nullptr};
    for (int level = 0; level <= 3; ++level) {
        o.nAutoSpaceLevel = level;
        const Lines l = lines();
        // A text counts only when "Automatic spacing" is its prefix, because rfind from position 0
        // can match only at the start.
        const auto spacing = std::count_if(l.begin(), l.end(),
                                           [](const std::string& t) { return t.rfind("Automatic spacing", 0) == 0; });
        EXPECT_EQ(spacing, expected[level] ? 1 : 0) << "level " << level;
        if (expected[level]) {
            // Index 4 is the fifth line, after the heading, the days off, the maximum calls and
            // the scheduling order.
            EXPECT_EQ(l[4], expected[level]);
        } else {
            EXPECT_EQ(l[4], "Minimum weekends between any weekend night call =  0");  // goes straight on
        }
    }
    // No days off: neither the Fridays line nor the weekends line.
    ds.generalSettings.nDaysOffNightCall = 0;
    // Both are set so that only the zero days off can account for the missing lines.
    o.bIncludeFridays = true;
    o.nSpaceWeekends = 3;
    for (const auto& t : lines()) {
        EXPECT_NE(t, "Fridays spaced as weekends");
        EXPECT_EQ(t.find("Minimum weekends"), std::string::npos);
    }
}

TEST_F(ScheduleOptionsTextTest, EachAdvancedOptionThatDepartsGetsItsLineInOrder) {
    auto& o = ds.options;
    // Index 0 is holidays and 1 to 7 are Sunday to Saturday, so switching off 0, 1 and 7 gives the
    // first three lines; index 4 alone gives Wednesdays in SingleDepartures.
    o.bScheduleDays = {false, false, true, true, true, true, true, false};
    // Start day 1 counts as a limit, while start day 0, finish day 31 and the pair -30/62 all read
    // as defaults, so only days within 1..30 print.
    o.nStartDay = 1;
    o.nFinishDay = 30;  // the last day of September is a limit too
    o.bMinFirst = false;
    o.bMaxOverMinSchedule = false;
    o.bSpaceWEDay = true;
    // A negative offset prints its absolute value with "less"; +3 prints as "3 more".
    o.nWESpacingOffset = -2;
    o.nBiasAgainstMultipleSubsets = 0;
    // Pairs are not merged, so the same pair given twice prints twice; call types 1 and 2 print as
    // Night and Backup.
    pair(1, 2);
    pair(1, 2);
    // The lines come in a fixed order, whatever order the options were set in: days, start and
    // finish, the minimum/maximum options, weekend spacing, bias, then pairs.
    EXPECT_EQ(advanced(), (Lines{"   Holidays not scheduled", "   Sundays not scheduled", "   Saturdays not scheduled",
                                 "   Start scheduling on September 1", "   Stop scheduling on September 30",
                                 "   Minimum schedule not forced to be done first",
                                 "   Schedule not maximized beyond minimum schedule",
                                 "   Weekend day time assignments spaced as night call",
                                 "   Weekend spacing 2 less than consecutive day spacing",
                                 "   No bias against multiple subset assignments per person per day",
                                 "   Night and Backup can not be assigned together",
                                 "   Night and Backup can not be assigned together"}));
}

TEST_F(ScheduleOptionsTextTest, SingleDepartures) {
    struct Case {
        const char* name;
        std::function<void(DataStore&)> set;
        Lines expected;
    };
    // Each case starts from default options, sets one departure from them and names the advanced
    // lines it should give.
    const Case cases[] = {
        {"no limits",
         [](DataStore& d) {
             d.options.nStartDay = -30;
             d.options.nFinishDay = 62;
         },
         {"(all defaults)"}},
        {"finish after the month", [](DataStore& d) { d.options.nFinishDay = 31; }, {"(all defaults)"}},
        {"start on day 0", [](DataStore& d) { d.options.nStartDay = 0; }, {"(all defaults)"}},
        {"weekend spacing more",
         [](DataStore& d) { d.options.nWESpacingOffset = 3; },
         {"   Weekend spacing 3 more than consecutive day spacing"}},
        {"one subset a day hides the bias and the pairs",
         [](DataStore& d) {
             // With one subset per day allowed, that line appears alone, even though the bias is
             // also off.
             d.generalSettings.nOnlyOneSubsetPerDay = 1;
             d.options.nBiasAgainstMultipleSubsets = 0;
         },
         {"   Only one subset call per person per day allowed"}},
        {"a Wednesday", [](DataStore& d) { d.options.bScheduleDays[4] = false; }, {"   Wednesdays not scheduled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting the options and the one-subset setting for each case keeps one case's changes
        // out of the next.
        ds.options = SchedulingOptions{};
        ds.generalSettings.nOnlyOneSubsetPerDay = 0;
        c.set(ds);
        EXPECT_EQ(advanced(), c.expected);
    }
}

// The do-not-allow-together line from pair(1, 2) is left out when only one subset per day is
// allowed.
TEST_F(ScheduleOptionsTextTest, OneSubsetADayIsTheOnlySubsetLineEvenWithPairs) {
    ds.generalSettings.nOnlyOneSubsetPerDay = 1;
    pair(1, 2);
    EXPECT_EQ(advanced(), Lines{"   Only one subset call per person per day allowed"});
}

TEST_F(ScheduleOptionsTextTest, APairWithACallTypeNoLongerActivePrintsNoLine) {
    // Call type 3 prints as Clinic; the pairs that name type 9 match no active call type and print
    // nothing, while the valid pair still prints.
    pair(1, 3);
    pair(9, 2);  // first type not active
    pair(2, 9);  // second type not active
    EXPECT_EQ(advanced(), Lines{"   Night and Clinic can not be assigned together"});
}

}  // namespace
}  // namespace veltrano
