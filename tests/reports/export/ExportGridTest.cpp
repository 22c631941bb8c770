/*
 * Builds ExportMonth values by hand and checks, cell by cell, the grids that BuildPeopleExportGrid
 * and BuildCallTypesExportGrid make from them. cell takes the column first, and the header rows
 * Year, Month, Day, Day of week and Holiday fill rows 1 to 5 under the label column 1. Without
 * day-and-night, day d sits in column d + 1. Each entry is written as {day, code, person, holiday
 * flag}: a positive code is a call type identifier, and a negative code -k picks the k-th name in
 * requestKinds. The cases cover block heights, ordering, joined cells, the day-and-night split,
 * holiday marks, unknown identifiers and empty months.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/export/ExportGrid.h"

namespace veltrano {
namespace {

using Row = std::vector<std::string>;

// September 2009 (30 days from a Tuesday) with Night (a night call), Clinic (day work) and SubN
// (a night subset type) under gapped identifiers, and three people, also with a gap.
ExportMonth September(bool dayAndNight = false) {
    ExportMonth m;
    m.nYear = 2009;
    m.nMonth = 9;
    // The Day of week row of the grids built from this month starts with "Tue".
    m.nFirstWeekday = 3;
    m.nDaysInMonth = 30;
    m.nDayAndNight = dayAndNight ? 1 : 0;
    m.requestKinds = {"Request no call", "No assignment", "Not available", "Vacation", "Not available night"};
    // Only day-and-night months get a sixth kind, and code -6 reads it.
    if (dayAndNight) m.requestKinds.push_back("Not available day");
    // Clark's identifier 40 leaves a gap, so entries for person 40 must land on Clark's row by
    // identifier rather than by position.
    m.personNames = {{1, "Adams"}, {2, "baker"}, {40, "Clark"}};
    // The two flags mark a night call and a subset type; SubN has both set.
    m.callTypes = {{1, {"Night", true, false}}, {7, {"Clinic", false, false}}, {12, {"SubN", true, true}}};
    m.calendarOrder = {1, 7, 12};
    // listedPeople sets the people grid's row order: Adams on row 6, baker on 7 and Clark on 8.
    m.listedPeople = {{"Adams", 1}, {"baker", 2}, {"Clark", 40}};
    return m;
}

// Cells of `row` from column `from` to `to`.
Row Cells(const ExportGrid& g, int row, int from, int to) {
    Row out;
    for (int c = from; c <= to; ++c) out.push_back(g.cell(c, row));
    return out;
}
// Reads down one column, from row from to row to inclusive.
Row Column(const ExportGrid& g, int column, int from, int to) {
    Row out;
    for (int r = from; r <= to; ++r) out.push_back(g.cell(column, r));
    return out;
}

TEST(ExportGrid, CallTypeBlocksAreAsHighAsTheBusiestDayWhereverItsEntriesStand) {
    // A pre-schedule comes ordered by person, so Night's two fixed calls of the 3rd are not
    // adjacent: the block still gets two rows, and Clinic's row keeps its own person.
    ExportMonth m = September();
    m.entries = {{3, 1, 1, 0}, {3, 7, 2, 0}, {3, 1, 40, 0}, {4, 1, 2, 0}};
    const ExportGrid g = BuildCallTypesExportGrid(m);
    // 5 header rows, plus two Night rows for day 3's two calls, plus one Clinic row gives 8. SubN
    // has no entries and gets no rows.
    ASSERT_EQ(g.lastRow(), 8);
    EXPECT_EQ(Column(g, 1, 6, 8), (Row{"Night", "Night", "Clinic"}));
    // Column 4 is day 3, where the two Night rows hold Adams and Clark in entry order and the
    // Clinic row holds baker.
    EXPECT_EQ(Column(g, 4, 6, 8), (Row{"Adams", "Clark", "baker"}));
    EXPECT_EQ(Column(g, 5, 6, 8), (Row{"baker", "", ""}));
}

TEST(ExportGrid, CallTypeBlocksFollowTheCalendarOrderThenTheKindsHighestFirst) {
    ExportMonth m = September();
    m.calendarOrder = {12, 7, 1};
    m.entries = {{1, -1, 1, 0}, {1, -4, 2, 0}, {1, -4, 40, 0}, {2, 1, 1, 0}, {2, 12, 2, 0}, {2, -5, 40, 0}};
    const ExportGrid g = BuildCallTypesExportGrid(m);
    // SubN comes before Night by calendarOrder, and Clinic is absent because it has no entries.
    // The kinds follow from code -5 to -1, and Vacation takes two rows because two people share it
    // on day 1.
    EXPECT_EQ(Column(g, 1, 1, g.lastRow()), (Row{"Year", "Month", "Day", "Day of week", "Holiday", "SubN", "Night",
                                                 "Not available night", "Vacation", "Vacation", "Request no call"}));
    // Column 2 is day 1, which holds only marks, so the call type rows stay blank there.
    EXPECT_EQ(Column(g, 2, 6, 11), (Row{"", "", "", "baker", "Clark", "Adams"}));
    EXPECT_EQ(g.lastColumn(), 31);
}

TEST(ExportGrid, PeopleCellsJoinSubsetTypesLastInEitherOrder) {
    struct Case {
        std::vector<int> codes;  // entries of Adams on the 5th, in order
        std::string cell;
    };
    const Case cases[] = {
        {{1, 12}, "Night/SubN"},
        {{12, 1}, "Night/SubN"},
        {{1, 7}, "Clinic/Night"},
        {{1, -4}, "Vacation/Night"},
        {{-4, 12}, "Vacation/SubN"},
        {{-6}, ""},  // "Assign specific call" is never exported
        {{0}, ""},
    };
    for (const Case& c : cases) {
        ExportMonth m = September();
        for (int code : c.codes) m.entries.push_back({5, code, 1, 0});
        // cell(6, 6) is day 5 on Adams's row. On failure, the first code printed identifies the
        // case.
        EXPECT_EQ(BuildPeopleExportGrid(m).cell(6, 6), c.cell) << c.codes.front();
    }
}

TEST(ExportGrid, DayAndNightColumnsRouteEachKind) {
    struct Case {
        int code;
        std::string day;
        std::string night;
    };
    const Case cases[] = {
        {1, "", "Night"},
        {7, "Clinic", ""},
        {-1, "", "Request no call"},
        {-2, "No assignment", "No assignment"},
        {-3, "Not available", "Not available"},
        {-4, "Vacation", "Vacation"},
        {-5, "", "Not available night"},
        {-6, "Not available day", ""},
    };
    for (const Case& c : cases) {
        ExportMonth m = September(true);
        // In a day-and-night month the Hours row pushes people down one row, so baker is on row 8,
        // and day 2 owns columns 4 (day) and 5 (night). Codes -2 to -4 fill both columns, -1 and
        // -5 only the night column, and -6 only the day column.
        m.entries = {{2, c.code, 2, 0}};
        const ExportGrid g = BuildPeopleExportGrid(m);
        EXPECT_EQ(Cells(g, 8, 4, 5), (Row{c.day, c.night})) << c.code;
    }
    ExportMonth m = September(true);
    const ExportGrid g = BuildPeopleExportGrid(m);
    // 1 + 2 × 30 = 61 columns, with day d's day column at 2d and its night column at 2d + 1.
    EXPECT_EQ(g.lastColumn(), 61);
    // Six header rows, Hours included, plus three people give 9 rows.
    EXPECT_EQ(g.lastRow(), 9);
    EXPECT_EQ(Column(g, 1, 1, 9),
              (Row{"Year", "Month", "Day", "Day of week", "Holiday", "Hours", "Adams", "baker", "Clark"}));
    EXPECT_EQ(Cells(g, 3, 2, 5), (Row{"1", "1", "2", "2"}));
    EXPECT_EQ(Cells(g, 6, 2, 5), (Row{"Day", "Night", "Day", "Night"}));
}

TEST(ExportGrid, HolidayMarksOfTheTwoLayouts) {
    // Day 7: a call type entry with the flag, of a person not listed; day 8: a mark with the flag;
    // day 9: an entry without it.
    ExportMonth m = September();
    m.listedPeople = {{"Adams", 1}};
    m.entries = {{7, 1, 40, 1}, {8, -4, 1, 1}, {9, 1, 1, 0}};
    const ExportGrid people = BuildPeopleExportGrid(m);
    // The people grid marks day 7 as a holiday from a call type entry even though that entry's
    // person has no row. It does not mark day 8, whose flag rides on a mark.
    EXPECT_EQ(Cells(people, 5, 8, 10), (Row{"Yes", "", ""}));
    EXPECT_EQ(Cells(people, 6, 8, 10), (Row{"", "Vacation", "Night"}));
    // The call types grid takes the holiday flag from both the call type entry and the mark.
    EXPECT_EQ(Cells(BuildCallTypesExportGrid(m), 5, 8, 10), (Row{"Yes", "Yes", ""}));

    m.nDayAndNight = 1;
    // Day 7's day and night columns, 14 and 15, are both marked, while day 8's columns 16 and 17
    // stay empty.
    EXPECT_EQ(Cells(BuildPeopleExportGrid(m), 5, 14, 17), (Row{"Yes", "Yes", "", ""}));
}

TEST(ExportGrid, UnknownPeopleAndCallTypesAreLeftOut) {
    ExportMonth m = September();
    // An unknown type 99 carrying the holiday flag, an unknown person 99, a valid SubN call for
    // Clark, and an unknown kind -9.
    m.entries = {{1, 99, 1, 1}, {1, 1, 99, 0}, {2, 12, 40, 0}, {3, -9, 1, 0}};
    const ExportGrid types = BuildCallTypesExportGrid(m);
    ASSERT_EQ(types.lastRow(), 6);
    EXPECT_EQ(Cells(types, 6, 1, 4), (Row{"SubN", "", "Clark", ""}));
    // Day 1's holiday cell stays empty because its flag rode on the unknown type.
    EXPECT_EQ(types.cell(2, 5), "");
    const ExportGrid people = BuildPeopleExportGrid(m);
    EXPECT_EQ(Cells(people, 8, 1, 4), (Row{"Clark", "", "SubN", ""}));
    // Adams's row stays empty, since his entries use the unknown type and the unknown kind.
    EXPECT_EQ(Cells(people, 6, 2, 4), (Row{"", "", ""}));
}

TEST(ExportGrid, EmptyMonthsKeepTheirHeaderRows) {
    ExportMonth m = September();
    m.listedPeople.clear();
    for (ExportKind kind : {ExportKind::People, ExportKind::CallTypes}) {
        const ExportGrid g = BuildExportGrid(kind, m);
        EXPECT_EQ(g.lastRow(), 5);
        EXPECT_EQ(g.lastColumn(), 31);
        EXPECT_EQ(Cells(g, 4, 1, 8), (Row{"Day of week", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun", "Mon"}));
        // Row 3 of column 31 is the month's last day.
        EXPECT_EQ(g.cell(31, 3), "30");
    }
}

}  // namespace
}  // namespace veltrano
