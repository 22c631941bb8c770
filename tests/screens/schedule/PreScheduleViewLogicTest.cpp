/*
 * Checks the pure pre-schedule view functions without a window: day colours, the two headings,
 * composing the numbers view from an analysis, and fitting box text and font size. Analysis and
 * DayLines build inputs indexed by day number, with slot 0 unused. ComposePreScheduleNumbers joins
 * them day by day into box texts, box colours, a month verdict and a details text. Text width and
 * line height come from injected lambdas, so the fitting can be traced in whole numbers instead of
 * real font metrics.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/schedule/PreScheduleView.h"

namespace veltrano {
namespace {

// An analysis of a month of `excess.size()` days; failed days given by number.
PreScheduleAnalysis Analysis(const std::vector<int>& excess, const std::vector<int>& failedDays, bool failedKnown,
                             const std::string& details = "Details:\r\n") {
    PreScheduleAnalysis a;
    const int nd = static_cast<int>(excess.size());
    // Bounds start at 0 so day numbers index directly; day nd is written below, so slot 0 is the
    // only one left at 0.
    a.nPreScheduleExcess.redim({Bounds{0, nd}}, 0);
    a.dayText.assign(static_cast<std::size_t>(nd) + 1, std::string{});
    for (int d = 1; d <= nd; ++d) {
        a.nPreScheduleExcess[d] = excess[static_cast<std::size_t>(d - 1)];
        // Each day's text begins with a line break, so the composed box shows a blank line between
        // the day line and the excess line, as the check further down expects.
        a.dayText[static_cast<std::size_t>(d)] =
            "\r\n" + std::to_string(excess[static_cast<std::size_t>(d - 1)]) + " Excess people \r\n0 Request no call ";
    }
    // Failure flags exist only when failedKnown is set; callers pass activeCallTypes > 0 here, so
    // with no active call type the composer gets no flags at all.
    if (failedKnown) {
        a.bPreScheduleFailedDay.redim({Bounds{0, nd}}, 0);
        for (int d : failedDays) a.bPreScheduleFailedDay[d] = 1;
        a.failedDaysKnown = true;
    }
    a.txtDetails = details;
    return a;
}

// Day header lines indexed by day, slot 0 empty; for 3 days, entry 2 is two blanks, then "2", then
// a line break.
std::vector<std::string> DayLines(int days) {
    std::vector<std::string> lines(static_cast<std::size_t>(days) + 1);
    for (int d = 1; d <= days; ++d) lines[static_cast<std::size_t>(d)] = "  " + std::to_string(d) + "\r\n";
    return lines;
}

// Colours are 0xBBGGRR values: RgbOf(0xC0C0FF) gives red 255, green 192, blue 192. A failed day is
// red whatever its excess (3 with failure), a short day is red even without failure, zero excess
// is pale yellow and spare people pale green.
TEST(PreScheduleView, ColoursByExcessAndFailure) {
    struct Case {
        int excess;
        bool failed;
        std::uint32_t colour;
        Rgb rgb;
    };
    const Case cases[] = {
        {-1, false, 0xC0C0FF, {255, 192, 192}}, {0, false, 0xC0FFFF, {255, 255, 192}},
        {1, false, 0xC0FFC0, {192, 255, 192}},  {3, true, 0xC0C0FF, {255, 192, 192}},
        {-2, true, 0xC0C0FF, {255, 192, 192}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.excess);
        EXPECT_EQ(PreScheduleDayColour(c.excess, c.failed), c.colour);
        EXPECT_EQ(RgbOf(PreScheduleDayColour(c.excess, c.failed)), c.rgb);
    }
}

TEST(PreScheduleView, HeadingsOfBothViews) {
    EXPECT_EQ(PreScheduleTitle("NORTH CLINIC", false), "NORTH CLINIC  VELTRANO PRE-SCHEDULE");
    EXPECT_EQ(PreScheduleTitle("NORTH CLINIC", true), "NORTH CLINIC  VELTRANO PRE-SCHEDULE - NUMBERS");
    EXPECT_EQ(PreScheduleMonthLine("SEPTEMBER", 2009), "SEPTEMBER   2009");
}

TEST(PreScheduleView, VerdictsColoursAndThePassOfTheMonth) {
    struct Case {
        const char* name;
        std::vector<int> excess;
        std::vector<int> failed;
        int activeCallTypes;
        std::vector<std::uint32_t> colours;
        std::vector<std::string> verdicts;  // what each box ends with
        bool passed;
    };
    // With no active call type a box ends at its request line, with no verdict appended.
    const std::string none = " Request no call ";
    const Case cases[] = {
        {"every day passed", {1, 0, 2}, {}, 1, {0xC0FFC0, 0xC0FFFF, 0xC0FFC0}, {"\r\nPassed setup test."}, true},
        // A day short of people that passes the demand check still fails the month.
        {"short but passed", {-1, 0, 1}, {}, 1, {0xC0C0FF, 0xC0FFFF, 0xC0FFC0}, {"\r\nPassed setup test."}, false},
        {"failed with people to spare",
         {1, 2, 1},
         {2},
         1,
         {0xC0FFC0, 0xC0C0FF, 0xC0FFC0},
         {"\r\nPassed setup test.", "\r\nFailed setup test.\r\n   see details", "\r\nPassed setup test."},
         false},
        {"no active call type", {0, 1, 0}, {}, 0, {0xC0FFFF, 0xC0FFC0, 0xC0FFFF}, {none}, true},
        {"no active call type, short", {0, -1, 0}, {}, 0, {0xC0FFFF, 0xC0C0FF, 0xC0FFFF}, {none}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PreScheduleNumbersView v = ComposePreScheduleNumbers(
            DayLines(3), Analysis(c.excess, c.failed, c.activeCallTypes > 0), c.activeCallTypes);
        ASSERT_EQ(v.boxText.size(), 4u);
        for (std::size_t d = 1; d <= 3; ++d) {
            SCOPED_TRACE(d);
            EXPECT_EQ(v.boxColour[d], c.colours[d - 1]);
            // A one-element verdict list is the expected ending of all three boxes.
            const std::string& verdict = c.verdicts.size() == 1 ? c.verdicts[0] : c.verdicts[d - 1];
            // A composed box is the day header line followed by that day's text: "  2", a blank
            // line, then the excess line.
            EXPECT_TRUE(v.boxText[d].starts_with("  " + std::to_string(d) + "\r\n\r\n" +
                                                 std::to_string(c.excess[d - 1]) + " Excess people \r\n"))
                << v.boxText[d];
            EXPECT_TRUE(v.boxText[d].ends_with(verdict)) << v.boxText[d];
            if (c.activeCallTypes == 0) {
                EXPECT_EQ(v.boxText[d].find("setup test"), std::string::npos);
            }
        }
        EXPECT_EQ(v.bSetupTestPassed, c.passed);
        // A passed month gets kAllDaysPassed appended to the details and a failed one keeps them
        // unchanged; the case "short but passed" fails on day 1's excess of -1 although no day is
        // flagged.
        EXPECT_EQ(v.txtDetails, c.passed ? std::string("Details:\r\n") + kAllDaysPassed : "Details:\r\n");
    }
}

TEST(PreScheduleView, FailureDetailsStayInTheOrderDelivered) {
    const std::string details = "Details:\r\n\r\nFAILED - Day =  2.  One person short.\r\n   NIGHT";
    // Two active call types, so the failure flag for day 2 is recorded and the delivered details
    // come back verbatim.
    const PreScheduleNumbersView v = ComposePreScheduleNumbers(DayLines(2), Analysis({0, -1}, {2}, true, details), 2);
    EXPECT_EQ(v.txtDetails, details);
    EXPECT_FALSE(v.bSetupTestPassed);
}

TEST(PreScheduleView, NumbersTextsKeepSixLinesCutToTheBoxWidth) {
    // Each character measures 10, so a limit of 90 holds 9 characters per line.
    const NumbersMeasure tenEach = [](const std::string& t) { return 10.0 * static_cast<double>(t.size()); };
    struct Case {
        const char* name;
        std::string text;
        double limit;
        std::string fitted;
    };
    // A line wider than the limit is cut, a line of exactly the limit is kept, lines past the
    // sixth are dropped, and at a limit of 5 both lines empty, leaving only the line break that
    // joins them.
    const Case cases[] = {
        {"fits", "  5\r\n\r\n2 Excess\r\nPassed", 100, "  5\r\n\r\n2 Excess\r\nPassed"},
        {"cut to the width", "  5  LABOR DAY\r\n-12 Excess people ", 90, "  5  LABO\r\n-12 Exces"},
        {"a width of exactly the limit stays", "123456789", 90, "123456789"},
        {"six lines at most", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8", 100, "1\r\n2\r\n3\r\n4\r\n5\r\n6"},
        {"day and night, failed",
         "  5\r\n0 Excess night people\r\n1 Requests\r\n0 Excess day people\r\n"
         "Failed setup test.\r\n   see details",
         1000,
         "  5\r\n0 Excess night people\r\n1 Requests\r\n0 Excess day people\r\nFailed setup test.\r\n   see details"},
        {"a box narrower than a character", "  5\r\nPassed", 5, "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitNumbersText(c.text, c.limit, tenEach), c.fitted);
    }
}

TEST(PreScheduleView, NumbersFontShrinksUntilSixLinesFit) {
    const auto height = [](int size) { return size * 20; };  // twips per line
    struct Case {
        double boxHeight;
        int size;
        int fitted;
    };
    // (box height - 60) / (20 x size) lines must reach 6.
    const Case cases[] = {{1327, 8, 8}, {1327, 12, 10}, {700, 8, 5}, {100, 8, 2}, {100, 2, 2}};
    for (const Case& c : cases) {
        // One number labels both inputs, e.g. 132708 for height 1327 and size 8.
        SCOPED_TRACE(c.boxHeight * 100 + c.size);
        EXPECT_EQ(FitNumbersFontSize(c.boxHeight, 60, c.size, height), c.fitted);
    }
}

}  // namespace
}  // namespace veltrano
