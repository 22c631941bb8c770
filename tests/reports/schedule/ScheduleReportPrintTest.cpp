// The schedule report on the recording printer: head, kind of month, requests by kind, manual
// assignments, rule violations, margins, page overflow and printer failures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/schedule/ScheduleFixture.h"
#include "store/requests/RequestGrid.h"

namespace veltrano {
namespace {

using Lines = std::vector<std::string>;

// Prints the schedule report alone on the fixture's recording printer; state is the screen state
// passed in, default-constructed unless a test sets it.
class ScheduleReportPrintTest : public test::ScheduleReportFixture {
protected:
    ScheduleScreenState state;

    // An ASSERT inside a void helper ends only the helper, so after a failed print the test runs
    // on and fails on its own checks.
    void print() { ASSERT_TRUE(PrintScheduleReport(ctx, run, state)); }
    // What follows the first request kind heading, up to the manual assignments.
    Lines requests() { return between(ds.sRequestKindNames[1], "Manual"); }
};

TEST_F(ScheduleReportPrintTest, TheHeadOfANewMonth) {
    // A width of 600 gives a margin of 60, the x of every printed text checked below.
    printer.setPageSize(600, 756);
    loadMonth();
    print();
    const Lines t = texts();
    ASSERT_GE(t.size(), 10u);
    // Four empty lines come first, then the title, an empty line, the date, the kind of month and
    // another empty line.
    EXPECT_EQ(Lines(t.begin(), t.begin() + 10),
              (Lines{"", "", "", "", "GROUP NAME   VELTRANO  SEPTEMBER,  2009", "", "Date 9/14/2009  Time 2:05:09 PM",
                     "Original Schedule", "", "Scheduling options:"}));
    // Every line starts at the margin: the width 600 over 10.
    for (const auto& e : printer.trace())
        if (e.op == PrinterOp::Print) {
            EXPECT_EQ(e.x, 60) << e.text;
        }
    const auto* title = findPrint("GROUP NAME   VELTRANO  SEPTEMBER,  2009");
    ASSERT_TRUE(title);
    // The title is 12 points, the date 10 and the options 8.
    EXPECT_EQ(title->size, 12);
    EXPECT_EQ(title->y, 48);  // the fifth line at 12 points
    EXPECT_EQ(title->font, "Arial");
    EXPECT_EQ(findPrint("Date 9/14/2009  Time 2:05:09 PM")->size, 10);
    EXPECT_EQ(findPrint("Scheduling options:")->size, 8);
    EXPECT_TRUE(findPrint("Internal statistics:"));
    // A month without violations ends with this line.
    EXPECT_EQ(t.back(), "NO RULE VIOLATIONS");
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_FALSE(pc.bPrintAborted);
    EXPECT_EQ(printer.documentsEnded(), 0);  // the job stays open for the calendars
}

TEST_F(ScheduleReportPrintTest, TheTitleOfJanuaryAndAMarginInAnotherMeasure) {
    ds.nWorkMonth = 1;
    ds.nWorkYear = 2010;
    printer.setPageSize(612, 792);  // 61.2 -> 61
    print();
    EXPECT_TRUE(findPrint("GROUP NAME   VELTRANO  JANUARY,  2010"));
    // 612 / 10 = 61.2 prints at x 61.
    EXPECT_EQ(findPrint("GROUP NAME   VELTRANO  JANUARY,  2010")->x, 61);
    // ScheduleReportMargin rounds the width to whole points and then divides by 10; in both
    // examples below the half that remains goes down.
    EXPECT_EQ(ScheduleReportMargin(600), 60);
    EXPECT_EQ(ScheduleReportMargin(8.4 * 72), 60);  // 604.8 -> 605 -> 60.5 -> 60
    EXPECT_EQ(ScheduleReportMargin(625), 62);       // 62.5 -> 62
}

TEST_F(ScheduleReportPrintTest, TheKindOfMonth) {
    loadMonth();
    struct Case {
        int scheduleState, editMode;
        const char* kind;
    };
    for (const Case k : {Case{0, 0, "Original Schedule"}, Case{1, 0, "Original Schedule"},
                         Case{2, 0, "Original Schedule"}, Case{3, 0, "Original Schedule"}, Case{-1, 0, "Reschedule"},
                         Case{-1, 1, "Edited Schedule"}, Case{0, 1, "Edited Schedule"}}) {
        // A fresh printer per case keeps each case's trace apart from the fixture's printer and
        // from the other cases.
        test::RecordingPrinter fresh;
        PrintContext freshPc{fresh, questions, settings, "Arial", false};
        ReportContext freshCtx = month.context(freshPc);
        // Schedule states 0 to 3 all read "Original" and -1 reads "Reschedule"; edit mode 1 gives
        // "Edited" whatever the state.
        ASSERT_TRUE(PrintScheduleReport(freshCtx, run, ScheduleScreenState{k.scheduleState, k.editMode}));
        std::vector<std::string> t;
        for (const auto& e : fresh.trace())
            if (e.op == PrinterOp::Print) t.push_back(e.text);
        ASSERT_GE(t.size(), 10u);
        // The eighth text is the kind line, after four blanks, the title, a blank and the date.
        EXPECT_EQ(t[7], k.kind);
        if (k.editMode == 1) {
            // No options and no statistics: one blank line and the requests.
            EXPECT_EQ(t[8], "");
            EXPECT_EQ(t[9], "Request no call");
            for (const auto& s : t) EXPECT_EQ(s.find("Solution"), std::string::npos);
            EXPECT_EQ(t.back(), "EDITED SCHEDULE");
        } else {
            // Index 8 is the blank line after the kind.
            EXPECT_EQ(t[9], "Scheduling options:");
            EXPECT_EQ(t.back(), "NO RULE VIOLATIONS");
        }
    }
}

TEST_F(ScheduleReportPrintTest, RequestsByKind) {
    // The arguments are day, person index and request code: Adams has three "1" days logged out of
    // order, and Clark has one "1", one "4" and one "0".
    month.logRow(3, 1, "1           ");
    month.logRow(24, 1, "1           ");
    month.logRow(17, 1, "1           ");
    month.logRow(9, 3, "1           ");
    month.logRow(10, 3, "4           ");
    month.logRow(11, 3, "0           ");  // reads as no kind
    loadMonth();
    print();
    // Each kind's heading is followed by its people, days ascending (3, 24, 17 logged, printed as
    // 3, 17, 24), and a blank line. An empty kind is its heading and a blank line, and the "0"
    // request prints nowhere.
    EXPECT_EQ(requests(), (Lines{"Adams  3, 17, 24", "Clark  9", "", "No assignment", "", "Not available", "",
                                 "Vacation", "Clark  10", "", "Not available night", ""}));
    EXPECT_EQ(findPrint("Adams  3, 17, 24")->size, 8);
    EXPECT_EQ(findPrint("No assignment")->size, 10);
    // This kind is not listed at all.
    EXPECT_FALSE(findPrint("Assign specific call"));
}

TEST_F(ScheduleReportPrintTest, SixKindsWithDayAndNight) {
    // reload(1) brings the day-and-night kinds, so six headings print, each followed by a blank
    // line since no requests were logged.
    month.reload(1);
    loadMonth();
    print();
    const Lines r = requests();
    EXPECT_EQ(r, (Lines{"", "No assignment", "", "Not available", "", "Vacation", "", "Not available night", "",
                        "Not available day", ""}));
    EXPECT_FALSE(findPrint("Assign specific call"));
}

TEST_F(ScheduleReportPrintTest, ANewMonthListsEveryFixedAssignment) {
    loadMonth();
    // The assignment is the second four-character field; 1001, 1002 and 1003 print as Night,
    // Backup and Clinic.
    cell("Adams", 4) = "    1001    ";
    // The leading "1" is a request; only the 1002 is listed as a manual assignment.
    cell("Adams", 2) = "1   1002    ";
    cell("Davis", 30) = "    1009    ";  // a call type no longer active
    print();
    // Days come in ascending order, 2 before 4, and an inactive call type keeps its day with an
    // empty name.
    EXPECT_EQ(between("Manual Assignments", "NO RULE VIOLATIONS"),
              (Lines{"Adams  2 - Backup, 4 - Night", "Davis  30 - ", ""}));
}

TEST_F(ScheduleReportPrintTest, ARescheduleOrEditListsOnlyTheMarkedDays) {
    loadMonth();
    cell("Adams", 4) = "    1001    ";  // accepted earlier, loaded for rescheduling
    cell("Adams", 20) = "    1003    ";
    cell("baker", 21) = "    1002    ";
    mark("Adams", 20);
    mark("baker", 21);
    // Rescheduling (-1, 0) and editing (0, 1) both list only marked cells, so Adams on day 4,
    // unmarked, is absent.
    for (const ScheduleScreenState s : {ScheduleScreenState{-1, 0}, ScheduleScreenState{0, 1}}) {
        state = s;
        print();
        // An edited month ends with "EDITED SCHEDULE" rather than "NO RULE VIOLATIONS".
        const std::string end = s.nEditMode == 1 ? "EDITED SCHEDULE" : "NO RULE VIOLATIONS";
        EXPECT_EQ(between("Manual Assignments", end), (Lines{"Adams  20 - Clinic", "baker  21 - Backup", ""}));
    }
    // Without a single mark: the heading and a blank line.
    ds.bUserNightAssign.redim({Bounds{0, 92}, Bounds{0, ds.nActivePeopleCount}}, 0);
    state = {-1, 0};
    print();
    EXPECT_EQ(between("Manual Assignments", "NO RULE VIOLATIONS"), Lines{""});
}

TEST_F(ScheduleReportPrintTest, DayAndNightPrintTwoBlocks) {
    month.reload(1);
    loadMonth();
    // The third field, 1003, is a day assignment, so day 7 appears in both blocks.
    cell("Clark", 7) = "    10011003";
    cell("Clark", 8) = "        1003";
    print();
    EXPECT_EQ(between("Manual Night Assignments", "NO RULE VIOLATIONS"),
              (Lines{"Clark  7 - Night", "", "Manual Day Assignments", "Clark  7 - Clinic, 8 - Clinic", ""}));
    // Rescheduling reads each block's own marks.
    mark("Clark", 8, true);
    state = {-1, 0};
    print();
    EXPECT_EQ(between("Manual Night Assignments", "NO RULE VIOLATIONS"),
              (Lines{"", "Manual Day Assignments", "Clark  8 - Clinic", ""}));
}

TEST_F(ScheduleReportPrintTest, RuleViolations) {
    loadMonth();
    // Either spelling of the "Rule violation - " prefix is cut off; a text without the prefix
    // prints as it is.
    run.sViolations = {"Rule violation - Adams on call two nights in a row on 5",
                       "Rule Violation - No one available for Night on 12", "too short"};
    print();
    EXPECT_EQ(between("BEGIN RULE VIOLATIONS", "END RULE VIOLATIONS"),
              (Lines{"Adams on call two nights in a row on 5", "No one available for Night on 12", "too short"}));
    // The report then ends at the violations' end line instead of "NO RULE VIOLATIONS".
    EXPECT_EQ(texts().back(), "END RULE VIOLATIONS");
    EXPECT_EQ(findPrint("No one available for Night on 12")->size, 8);
    EXPECT_EQ(findPrint("END RULE VIOLATIONS")->size, 10);
    // An edited month with violations prints them the same way.
    state = {0, 1};
    print();
    EXPECT_EQ(texts().back(), "END RULE VIOLATIONS");
    // "EDITED SCHEDULE" is not printed when there are violations.
    EXPECT_FALSE(findPrint("EDITED SCHEDULE"));
}

TEST_F(ScheduleReportPrintTest, AFailingProbeShowsOneMessageAndPrintsNothing) {
    loadMonth();
    // Every Print fails, starting with the first.
    printer.failOn(PrinterOp::Print, Error{482, "Printer offline"});
    print();
    EXPECT_TRUE(pc.bPrintAborted);
    ASSERT_EQ(questions.shown().size(), 1u);
    // The one message carries the printer's error text.
    EXPECT_NE(questions.shown()[0].text.find("Printer offline"), std::string::npos);
    // Nothing is recorded as printed.
    EXPECT_TRUE(texts().empty());
}

TEST_F(ScheduleReportPrintTest, AFailureLaterEndsTheReportWithOneMessage) {
    loadMonth();
    printer.failOn(PrinterOp::Print, Error{482, "Out of paper"}, 12);  // within the options section
    pc.bPrintAborted = true;                                           // left from an earlier job: cleared at the start
    print();
    EXPECT_TRUE(pc.bPrintAborted);
    EXPECT_EQ(questions.shown().size(), 1u);
    // The first eleven texts print; the twelfth fails and ends the report.
    EXPECT_EQ(texts().size(), 11u);
    // The statistics come after the options and are never reached.
    EXPECT_FALSE(findPrint("Internal statistics:"));
}

TEST_F(ScheduleReportPrintTest, ADatabaseErrorEndsTheReport) {
    loadMonth();
    // Dropping a table the report reads makes the report fail part way.
    ASSERT_TRUE(test::ExecSql(month.db, "DROP TABLE CallType_People"));
    // A database error makes PrintScheduleReport return false, and unlike a printer failure it
    // shows no message.
    EXPECT_FALSE(PrintScheduleReport(ctx, run, state));
    EXPECT_FALSE(findPrint("Internal statistics:"));
    EXPECT_TRUE(questions.shown().empty());
}

// A short page: the report runs on at the top of the next page, with no head of its own (the
// blank line after the statistics is the first line of page 2). Margin 400 / 10 = 40.
TEST_F(ScheduleReportPrintTest, TwoPageGolden) {
    // A height of 300 ends page 1 after the line at y 286.
    printer.setPageSize(400, 300);
    month.logRow(3, 1, "1           ");
    month.logRow(17, 1, "1           ");
    month.logRow(10, 3, "4           ");
    loadMonth();
    cell("Davis", 12) = "    1002    ";
    // The start person prints as "Solution  3".
    run.nStartPerson = 3;
    run.counters.nDecisionsBetweenPeople = 14;
    // The percent line divides the wrong decisions by the night assignments not predetermined: 3 /
    // 8 = 37.5, printed as 38.
    run.counters.nNightAssignNotPredetermined = 8;
    run.counters.nWrongStatisticsNightDecisions = 3;
    run.counters.nNightStatisticsDecisions = 5;
    run.counters.nRequestDecisions = 2;
    run.sViolations = {"Rule violation - Clark not available on 10"};
    print();
    // Line spacing follows the font size: 12-point lines step 12 (0 to 60), the 10-point date and
    // kind lines step 10, and 8-point lines step 8. On page 2 the 10-point heading at 8 is
    // followed by Adams at 18.
    EXPECT_EQ(printer.dump(), R"(== document 1 page 1
0 40 
12 40 
24 40 
36 40 
48 40 GROUP NAME   VELTRANO  SEPTEMBER,  2009
60 40 
72 40 Date 9/14/2009  Time 2:05:09 PM
82 40 Original Schedule
92 40 
102 40 Scheduling options:
110 40 Nominal Days Off Between Night Calls =  1
118 40 Nominal maximum night calls per month - unrestricted
126 40 Scheduling Order Forced - Night Call, Holidays, Weekends, Fridays
134 40 Automatic spacing of each call type - On minimum
142 40 Minimum weekends between any weekend night call =  0
150 40 All advanced options set to defaults
158 40 Solution  3
166 40 
174 40 Internal statistics:
182 40 Total decisions between people = 14
190 40 Decisions based on statistics = 0
198 40 Total night call decisions between people = 0
206 40 Night call decisions based on statistics = 5
214 40 Look ahead spacing and request decisions = 0
222 40 Night call decisions based on automatic spacing = 0
230 40 Day assignment decisions based on automatic spacing = 0
238 40 Other decisions based on spacing = 0
246 40 Other decisions based on requests = 2
254 40 Assignments not predetermined = 0
262 40 Night assignments not predetermined = 8
270 40 Final night call decisions with the wrong statistics  = 3
278 40 Percent final night call decisions with the wrong statistics  = 38
286 40 Limiting the number of requests may give better statistics
== document 1 page 2
0 40 
8 40 Request no call
18 40 Adams  3, 17
26 40 
34 40 No assignment
44 40 
52 40 Not available
62 40 
70 40 Vacation
80 40 Clark  10
88 40 
96 40 Not available night
106 40 
114 40 Manual Assignments
124 40 Davis  12 - Backup
132 40 
140 40 BEGIN RULE VIOLATIONS
150 40 Clark not available on 10
158 40 END RULE VIOLATIONS
)");
}

}  // namespace
}  // namespace veltrano
