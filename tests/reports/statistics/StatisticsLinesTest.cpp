#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/statistics/StatisticsFixture.h"

namespace veltrano {
namespace {

using Lines = std::vector<std::string>;

class StatisticsLinesTest : public test::StatisticsReportTest {
protected:
    // The combined lines of the report (every printed line that holds a pool label).
    Lines combined() const {
        Lines out;
        for (const std::string& line : rowLines())
            if (line.find(" T/E   ") != std::string::npos) out.push_back(line);
        return out;
    }

    // Row (p, c): Sunday 1 taken of 1, Monday 1 of 1, Tuesday to Friday 0 of 1 each, Saturday 0 of
    // 1, and a holiday 1 of 1 that no pool counts. Mon-Fri 1/5, Mon-Thu 1/4, Mon-Wed 1/3, Sat-Sun 1/2.
    void week(int p, int c) {
        days(p, c, 1, 1, 1);
        days(p, c, 2, 1, 1);
        for (int d = 3; d <= 7; ++d) days(p, c, d, 1, 0);
        days(p, c, 8, 1, 1);
    }
    // Row (p, c) with eligible days only on weekdays (2 taken of Monday to Friday) or only on the
    // weekend (1 of Sunday and Saturday).
    void weekdaysOnly(int p, int c) {
        for (int d = 2; d <= 6; ++d) days(p, c, d, 1, d <= 3 ? 1 : 0);
    }
    void weekendOnly(int p, int c) {
        days(p, c, 1, 1, 1);
        days(p, c, 7, 1, 0);
    }
};

TEST_F(StatisticsLinesTest, EachCodeHasItsPoolsLines) {
    const struct {
        int code;
        Lines lines;
    } cases[] = {
        {0, {}},
        {1, {"Pool | Mon-Fri T/E    | 1/5 = .2000"}},
        {2, {"Pool | Mon-Thu T/E    | 1/4 = .2500"}},
        {3, {"Pool | Mon-Wed T/E    | 1/3 = .3333"}},
        {4, {"Pool | Sat-Sun T/E    | 1/2 = .5000"}},
        {5, {"Pool | Mon-Fri T/E    | 1/5 = .2000", "Sat-Sun T/E    | 1/2 = .5000"}},
        {6, {"Pool | Mon-Thu T/E    | 1/4 = .2500", "Sat-Sun T/E    | 1/2 = .5000"}},
        {7, {"Pool | Mon-Wed T/E    | 1/3 = .3333", "Sat-Sun T/E    | 1/2 = .5000"}},
        {9, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        lists({"Adams"}, {{"Pool", c.code}});
        week(1, 1);
        report();
        EXPECT_EQ(combined(), c.lines);
        EXPECT_EQ(rowLines().front(),
                  "Pool | 1/1 = 1.0000 | 1/1 = 1.0000 | 1/1 = 1.0000 | 0/1 = .0000 | 0/1 = .0000 | "
                  "0/1 = .0000 | 0/1 = .0000 | 0/1 = .0000");
    }
}

TEST_F(StatisticsLinesTest, TwoPoolCodesPutTheWeekendOnTheNamesLineWhenTheWeekdaysHaveNothing) {
    lists({"Adams", "baker", "Clark", "Davis"},
          {{"A very long call type name", 5}, {"Holidays", 1}, {"Taken only", 4}});
    weekdaysOnly(1, 1);
    weekendOnly(2, 1);
    week(3, 1);
    days(4, 2, 8, 3, 1);  // eligible on holidays only: a row, no pooled line
    days(4, 3, 2, 1, 0);  // keeps Davis's block; the weekend has taken days but nothing eligible
    days(4, 3, 1, 0, 2);
    report();
    EXPECT_EQ(combined(),
              (Lines{"A very long call ty | Mon-Fri T/E    | 2/5 = .4000",
                     "A very long call ty | Sat-Sun T/E    | 1/2 = .5000",
                     "A very long call ty | Mon-Fri T/E    | 1/5 = .2000", "Sat-Sun T/E    | 1/2 = .5000"}));
    EXPECT_NE(lines().find("Holidays | 1/3 = .3333\n"), std::string::npos) << lines();
}

TEST_F(StatisticsLinesTest, PooledSumsKeepTheirFractions) {
    lists({"Adams"}, {{"Half days", 1}});
    days(1, 1, 2, 6, 0.5);
    days(1, 1, 3, 6.5, 2.5);
    days(1, 1, 4, 0.004, 0);
    report();
    // Eligible 12.504 prints with its hundredths; taken 3 as plain text.
    EXPECT_EQ(combined(), (Lines{"Half days | Mon-Fri T/E    | 3/12.5 = .2399"}));
}

TEST_F(StatisticsLinesTest, GroupLinesComeFromTheGroupsRowOncePerKind) {
    // Call types 1..4 with codes 1, 5, 2, 4; type 5 code 0. The group's own row decides the sums.
    const std::vector<test::StatsType> types = {{"A", 1}, {"B", 5}, {"C", 2}, {"D", 4}, {"E", 0}};
    const struct {
        const char* what;
        std::vector<int> members;
        int number;
        int rowKind;  // 0 every day, 1 weekdays only, 2 weekend only
        Lines lines;
    } cases[] = {
        {"1 then 5",
         {1, 2},
         1,
         0,
         {"Group  1 | Mon-Fri T/E    | 1/5 = .2000", "Group  1 | Sat-Sun T/E    | 1/2 = .5000"}},
        {"5 then 1", {2, 1}, 1, 0, {"Group  1 | Mon-Fri T/E    | 1/5 = .2000", "Sat-Sun T/E    | 1/2 = .5000"}},
        {"1 and 2",
         {1, 3},
         1,
         0,
         {"Group  1 | Mon-Fri T/E    | 1/5 = .2000", "Group  1 | Mon-Thu T/E    | 1/4 = .2500"}},
        {"two of one code", {1, 1}, 1, 0, {"Group  1 | Mon-Fri T/E    | 1/5 = .2000"}},
        {"1, 4, then 5: nothing left",
         {1, 4, 2},
         1,
         0,
         {"Group  1 | Mon-Fri T/E    | 1/5 = .2000", "Group  1 | Sat-Sun T/E    | 1/2 = .5000"}},
        {"a member outside the report", {99}, 1, 0, {}},
        {"code 0 only", {5}, 1, 0, {}},
        {"no members", {}, 1, 0, {}},
        {"weekend only, code 5", {2}, 1, 2, {"Group  1 | Sat-Sun T/E    | 1/2 = .5000"}},
        {"weekdays only, code 4", {4}, 1, 1, {}},
        {"group 12", {1}, 12, 0, {"Group  12 | Mon-Fri T/E    | 1/5 = .2000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lists({"Adams"}, types, {{c.number, c.members}});
        if (c.rowKind == 0) week(1, -c.number);
        if (c.rowKind == 1) days(1, -c.number, 2, 5, 1);
        if (c.rowKind == 2) weekendOnly(1, -c.number);
        week(1, 1);  // the members' own rows never make a line
        week(1, 4);
        report();
        EXPECT_EQ(combined(), c.lines) << lines();
        // One label per printed line and one for the group row: no label left alone.
        std::size_t labels = 0;
        for (const auto& e : printer.trace())
            if (e.op == PrinterOp::Print && e.document == printer.documentsEnded() && e.text.rfind("Group ", 0) == 0)
                ++labels;
        std::size_t labelled = 0;
        for (const std::string& line : c.lines) labelled += line.rfind("Group ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(labels, 1 + labelled);
    }
}

TEST_F(StatisticsLinesTest, ByGroupsOrByCallTypeNeverBoth) {
    lists({"Adams"}, {{"A", 1}}, {{1, {1}}});
    week(1, 1);
    week(1, -1);
    report();
    EXPECT_EQ(combined(), (Lines{"Group  1 | Mon-Fri T/E    | 1/5 = .2000"}));

    ds.generalSettings.nEqualizeByGroups = 0;
    report();
    EXPECT_EQ(combined(), (Lines{"A | Mon-Fri T/E    | 1/5 = .2000"}));
    EXPECT_EQ(lines().find("Group"), std::string::npos);

    // With groups in force but no group in the table: neither kind.
    lists({"Adams"}, {{"A", 1}}, {});
    ds.generalSettings.nEqualizeByGroups = 1;
    week(1, 1);
    report();
    EXPECT_TRUE(combined().empty());
}

TEST_F(StatisticsLinesTest, ALineAtTheBottomLimitEndsThePage) {
    // Rows from y 80 on a page 304 high: 24 rows, then code 5's weekday line reaches 280.
    printer.setPageSize(810, 304);
    std::vector<test::StatsType> types;
    for (int c = 1; c <= 24; ++c) types.push_back({"T" + std::to_string(c), c == 24 ? 5 : 0});
    lists({"Adams"}, types);
    for (int c = 1; c <= 23; ++c) days(1, c, 2, 1, 1);
    week(1, 24);
    report();
    const std::string text = lines();
    EXPECT_NE(text.find("272: T24 | Mon-Fri T/E    | 1/5 = .2000\n295: MVTS September 2009  Printed 9/14/2009 PAGE  1\n"
                        "== page 2\n10: Sat-Sun T/E    | 1/2 = .5000\n"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace veltrano
