#include <gtest/gtest.h>

#include <tuple>

#include "screens/views/HistoryView.h"
#include "screens/widgets/DayBoxes.h"

namespace veltrano {
namespace {

TEST(HistoryTexts, MonthPageAndDayLines) {
    EXPECT_EQ(HistoryMonthLine(HistoryMonthKind::Accepted, "SEPTEMBER", 2009), "SEPTEMBER   2009");
    EXPECT_EQ(HistoryMonthLine(HistoryMonthKind::OldEra, "SEPTEMBER", 2009),
              "OLD ERA - not in cumulative statistics.   SEPTEMBER   2009");
    EXPECT_EQ(HistoryMonthLine(HistoryMonthKind::PreSchedule, "SEPTEMBER", 2009),
              "NO SCHEDULE EXISTS FOR SEPTEMBER, 2009   Pre-schedule displayed");
    EXPECT_EQ(HistoryPageLine(1, 2), "PAGE 1 OF 2");
    EXPECT_EQ(HistoryPageLine(10, 12), "PAGE 10 OF 12");
    EXPECT_EQ(DayHeading(1), "  1");
    EXPECT_EQ(DayHeading(30), "  30");  // one blank, then the number with its sign position
    // Day, weekday of the 1st, box.
    for (auto [day, first, box] : {std::tuple{1, 3, 2}, {30, 3, 31}, {1, 1, 0}, {31, 7, 36}, {7, 1, 6}, {8, 1, 7}})
        EXPECT_EQ(DayBoxIndex(day, first), box) << day << " " << first;
}

TEST(HistoryPages, LinesPerBoxPageCountAndRowFilter) {
    EXPECT_EQ(LinesPerBox(1327, 75, 150), 7);  // 1252 / 150 = 8.3, less the heading
    EXPECT_EQ(LinesPerBox(300, 75, 150), 0);
    EXPECT_EQ(LinesPerBox(100, 75, 150), -1);
    EXPECT_EQ(LinesPerBox(1327, 75, 0), 0);

    const std::vector<CalendarEntry> rows = {{1, 1, 1, 0}, {1, 2, 2, 0}, {3, 1, 1, 0}, {3, 1, 2, 0},
                                             {3, -4, 3, 0}, {4, 1, 1, 0}, {3, 1, 4, 0}};
    EXPECT_EQ(LongestDay(rows), 3);  // runs of consecutive rows, not totals per day
    EXPECT_EQ(LongestDay({}), 0);

    // Longest day, lines per box, pages.
    for (auto [longest, lines, pages] : {std::tuple{0, 5, 1}, {5, 5, 1}, {6, 5, 2}, {10, 5, 2}, {11, 5, 3}, {1, 1, 1},
                                         {7, 0, 1}, {7, -1, 1}})
        EXPECT_EQ(HistoryPageCount(longest, lines), pages) << longest << " " << lines;

    // Row of its day, page, lines per box, shown.
    for (auto [row, page, lines, shown] : {std::tuple{1, 1, 5, true}, {5, 1, 5, true}, {6, 1, 5, false},
                                           {5, 2, 5, false}, {6, 2, 5, true}, {10, 2, 5, true}, {11, 2, 5, false},
                                           {1, 1, 0, false}, {1, 1, -1, false}})
        EXPECT_EQ(RowOnPage(row, page, lines), shown) << row << " " << page << " " << lines;
}

TEST(HistorySteps, MonthsPagesAndFontSizes) {
    EXPECT_EQ(StepMonth({12, 2009}, 1), (MonthOfYear{1, 2010}));
    EXPECT_EQ(StepMonth({1, 2010}, -1), (MonthOfYear{12, 2009}));
    EXPECT_EQ(StepMonth({6, 2009}, 1), (MonthOfYear{7, 2009}));
    EXPECT_EQ(StepMonth({1, 1}, -1), (MonthOfYear{12, 0}));  // no bounds

    // Page, pages, step, result.
    for (auto [page, pages, delta, next] :
         {std::tuple{3, 3, 1, 1}, {1, 3, -1, 3}, {2, 3, 1, 3}, {2, 3, -1, 1}, {1, 1, 1, 1}, {1, 1, -1, 1}})
        EXPECT_EQ(StepPage(page, pages, delta), next) << page << " " << pages << " " << delta;

    EXPECT_EQ(StepFontSize(2, -1), std::nullopt);
    EXPECT_EQ(StepFontSize(12, 1), std::nullopt);
    EXPECT_EQ(StepFontSize(3, -1), 2);
    EXPECT_EQ(StepFontSize(11, 1), 12);
    EXPECT_EQ(StepFontSize(7, 1), 8);
    EXPECT_STREQ(BoxFontFamily(7), "Small Fonts");
    EXPECT_STREQ(BoxFontFamily(8), "Arial");
    EXPECT_STREQ(BoxFontFamily(2), "Small Fonts");
}

TEST(HistoryLabels, NamesByIdAndRowLabels) {
    // Identifiers with a gap and one listed twice: the first entry wins, a missing one is empty.
    Array1<int> ids{{Bounds{0, 3}}};
    Array1<std::string> names{{Bounds{0, 3}}};
    ids[1] = 7;
    names[1] = "Adams";
    ids[2] = 2;
    names[2] = "Baker";
    ids[3] = 7;
    names[3] = "Clark";
    const auto byId = NamesById(ids, names, 3);
    EXPECT_EQ(NameOf(byId, 7), "Adams");
    EXPECT_EQ(NameOf(byId, 2), "Baker");
    EXPECT_EQ(NameOf(byId, 1), "");
    EXPECT_EQ(NamesById(ids, names, 9).size(), 2u);  // a count beyond the lists reads nothing outside them

    Array1<std::string> kinds{{Bounds{0, 7}}};
    const char* kindNames[] = {"", "Request no call", "No assignment", "Not available", "Vacation",
                               "Not available night", "Not available day"};
    for (int k = 0; k <= 6; ++k) kinds[k] = kindNames[k];
    const std::map<int, std::string> callTypes = {{1, "Night"}, {4, "Clinic"}};
    for (auto [entry, label] : {std::tuple{1, "Night"}, {4, "Clinic"}, {2, ""}, {-1, "Request no call"},
                                {-4, "Vacation"}, {-5, "Not available night"}, {-6, ""}, {0, ""}, {-9, ""}})
        EXPECT_EQ(RowLabel(entry, callTypes, kinds, 6), label) << entry;
    EXPECT_EQ(RowLabel(-6, callTypes, kinds, 7), "Not available day");
}

// Ten units a character.
double Width(const std::string& text) {
    return 10.0 * static_cast<double>(text.size());
}

TEST(HistoryFitting, HolidayLines) {
    // Usable width, line: the separator shrinks to one blank, then the line is cut at the right.
    for (auto [usable, line] : {std::tuple{161.0, "  7    LABOR DAY"}, {160.0, "  7 LABOR DAY"}, {131.0, "  7 LABOR DAY"},
                                {120.0, "  7 LABOR D"}, {0.0, ""}, {-50.0, ""}})
        EXPECT_EQ(FitDayBoxHoliday("  7", "LABOR DAY", usable, Width), line) << usable;
    // A second holiday continues the heading line.
    EXPECT_EQ(FitDayBoxHoliday("  7    LABOR DAY", "FAIR", 500, Width), "  7    LABOR DAY    FAIR");
    EXPECT_EQ(FitDayBoxHoliday("  7", "", 0, Width), "");
}

TEST(HistoryFitting, RowLines) {
    // Label, person, usable width, line.
    for (auto [label, person, usable, line] :
         {std::tuple{"Night", "Alexandra", 161.0, "Night  Alexandra"},
          {"Night", "Alexandra", 160.0, "Night Alexandr"},  // the longer part, the name, is cut
          {"Night clinic", "Adams", 160.0, "Night cli Adams"},
          {"Abcd", "Wxyz", 100.0, "Abcd Wxy"},  // a tie cuts the name
          {"Abcd", "Wxyz", 80.0, "Abc Wxy"},
          {"", "Adams", 30.0, " A"},  // an empty label before the name
          {"Abcd", "Wxyz", 0.0, " "}})   // a box narrower than its margin ends with both parts empty
        EXPECT_EQ(FitDayBoxRow(label, person, usable, Width), line) << label << " " << person << " " << usable;
}

TEST(HistoryPrinting, AppendedTextOnlyAfterTodaysMonth) {
    const Ymd today{2009, 9, 14};
    // Text 1, text 2, month, year, mode.
    for (auto [t1, t2, month, year, mode] :
         {std::tuple{"Call 555", "", 10, 2009, 1}, {"", "Pager", 1, 2010, 1}, {"Call 555", "", 9, 2009, 0},
          {"Call 555", "", 8, 2009, 0}, {"Call 555", "", 12, 2008, 0}, {"", "", 10, 2009, 0}})
        EXPECT_EQ(AppendedTextModeFor(t1, t2, {month, year}, today), mode) << month << "/" << year;
}

}  // namespace
}  // namespace veltrano
