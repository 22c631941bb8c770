/*
 * Builds and prints the schedule report: the options and run-statistics texts are built as plain
 * line lists, and each section then prints its lines through Lines, which sets the configured font
 * and wraps at the margin. PrintScheduleReport runs the sections in a fixed order and calls
 * PrinterStepFailed between them, returning Ok even when the printer has failed. Only errors from
 * store queries come back as a failing Status. PrintAcceptedSchedule puts this report, the
 * calendars and optionally the statistics into one print request named after the work month.
 */
#include "reports/schedule/ScheduleReport.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/AssignedCode.h"
#include "common/BasicMath.h"
#include "common/DateTexts.h"
#include "common/NumberText.h"
#include "common/TextColumns.h"
#include "reports/ReportContext.h"
#include "reports/calendars/MonthlyCalendars.h"
#include "reports/printer/TextFit.h"
#include "reports/statistics/CallStatistics.h"
#include "store/DataStore.h"
#include "store/db/SqlDates.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Eligibility.h"

namespace veltrano {

namespace {

// Font sizes in points: the title line, section headings, and the body lines under them.
constexpr double kHeadSize = 12;
constexpr double kHeadingSize = 10;
constexpr double kBodySize = 8;
// Every violation text starts with "Rule violation - " or "Rule Violation - ".
constexpr std::size_t kViolationPrefix = 17;

std::string Plain(std::int64_t n) {
    return PlainNum(n);
}
std::string Signed(std::int64_t n) {
    return NumText(n);
}

// The name of the first active call type whose identifier is `ctid`, or nullptr.
const std::string* ActiveCallTypeName(const DataStore& ds, int ctid) {
    // Call types are indexed from 1; the inBounds checks mean a count larger than either array
    // gives nullptr rather than an out-of-range read, and with duplicate identifiers the lowest
    // index wins.
    for (int c = 1; c <= ds.nActiveCallTypeCount; ++c)
        if (ds.nActiveCallTypeIDs.inBounds(c) && ds.nActiveCallTypeIDs[c] == ctid &&
            ds.sActiveCallTypeNames.inBounds(c))
            return &ds.sActiveCallTypeNames[c];
    return nullptr;
}

// The cell of active person `p` on day `m` of the working month; unset outside the grid.
std::string_view EntryCell(const DataStore& ds, int m, int p) {
    // Grid rows begin with the previous month's days, so day m of the working month is row
    // nDaysInPrevMonth + m; with a 30-day previous month, day 1 is row 31.
    const int day = ds.monthGeometry.nDaysInPrevMonth + m;
    if (!ds.sEntryGrid.inBounds(day, p)) return "-1";
    return ds.sEntryGrid(day, p);
}

bool Marked(const Array2<std::uint8_t>& marks, const DataStore& ds, int m, int p) {
    // Uses the same row offset as EntryCell; a cell outside the mark array counts as unmarked.
    const int day = ds.monthGeometry.nDaysInPrevMonth + m;
    return marks.inBounds(day, p) && marks(day, p) != 0;
}

// Report lines from the left margin.
class Lines {
public:
    // Holds a reference to the report context's print state, so a Lines must not outlive ctx;
    // every line it prints starts at the same left margin.
    Lines(ReportContext& ctx, double margin) : m_pc(ctx.print), m_margin(margin) {}

    void font(double size) {
        Printer& p = m_pc.printer;
        // The name is set again on every size change, so each section starts in the configured
        // printer font whatever earlier output left in force; bold is not touched.
        p.setFontName(m_pc.sPrinterFontName);
        p.setFontSize(size);
    }
    // A report line at `size`.
    void line(double size, std::string_view text) {
        font(size);
        print(text);
    }
    // A line in the size in force (an empty text is a blank line as high as that size), wrapped
    // onto further lines indented under its start where it would pass the sheet's edge: a list of
    // days or assignments is never lost at the edge.
    void print(std::string_view text) {
        Printer& p = m_pc.printer;
        // The width is read on each line. If the read fails, room is 0 - margin, which is at most
        // 0, and PrintWrapped prints the text unwrapped: with width 612 and margin 61 the room is
        // 551, and with a failed read it is -61.
        const auto width = p.printableWidth();
        PrintWrapped(p, m_margin, text, (width ? *width : 0) - m_margin);
    }

private:
    PrintContext& m_pc;
    double m_margin;
};

}  // namespace

// Copies the counters, violations and flags out of the session, so the report can be printed from
// this value alone.
ScheduleRunResults RunResultsOf(const MonthSession& s, bool bForceOrder) {
    ScheduleRunResults r;
    r.nStartPerson = s.lasting.nStartPerson;
    r.counters = s.choice.counters;
    r.bForceOrder = bForceOrder;
    r.bSubsetsInUse = s.model.bSubsetsInUse;
    r.sViolations = s.run.sViolations;
    return r;
}

// ---- texts ------------------------------------------------------------------------------------

std::vector<std::string> SchedulingOptionsLines(const ReportContext& ctx, const ScheduleRunResults& run,
                                                bool hasMaxDaysLimit) {
    const DataStore& ds = ctx.store;
    const SchedulingOptions& o = ds.options;
    const GeneralSettings& g = ds.generalSettings;
    const int daysInMonth = ds.monthGeometry.nDaysInMonth;
    // nWorkMonth is 1-based, and .at throws std::out_of_range when it falls outside the month-name
    // list.
    const std::string& monthName = ctx.names.sMonthNames.at(static_cast<std::size_t>(ds.nWorkMonth - 1));
    std::vector<std::string> out;

    out.push_back("Scheduling options:");
    out.push_back("Nominal Days Off Between Night Calls = " + Signed(g.nDaysOffNightCall));
    // Any value of 31 or more prints as unrestricted; RunStatisticsLines uses the same threshold
    // to decide whether the maximum-night-call counter appears.
    if (o.nMaxNCMonth >= 31)
        out.push_back("Nominal maximum night calls per month - unrestricted");
    else
        out.push_back("Nominal maximum night calls per month = " + Plain(o.nMaxNCMonth));
    out.push_back(run.bForceOrder ? "Scheduling Order Forced - Night Call, Holidays, Weekends, Fridays"
                                  : "Scheduling Order Not Forced");
    if (o.bAutoSpace) {
        static const char* const kLevels[] = {"Automatic spacing of each call type - On maximum",
                                              "Automatic spacing of each call type - On medium",
                                              "Automatic spacing of each call type - On minimum"};
        // A level outside 0..2 adds no spacing line at all, not even the Off one.
        if (o.nAutoSpaceLevel >= 0 && o.nAutoSpaceLevel <= 2) out.push_back(kLevels[o.nAutoSpaceLevel]);
    } else {
        out.push_back("Automatic spacing of each call type - Off");
    }
    // The Friday and weekend-spacing lines appear only when nominal days off between night calls
    // is positive.
    if (g.nDaysOffNightCall > 0) {
        if (o.bIncludeFridays) out.push_back("Fridays spaced as weekends");
        out.push_back("Minimum weekends between any weekend night call = " + Signed(o.nSpaceWeekends));
    }
    if (hasMaxDaysLimit && o.nIncreaseMaxDays > 0)
        out.push_back("Non-zero maximum days increased by " + Plain(o.nIncreaseMaxDays) + " days");

    bool allDays = true;
    for (bool scheduled : o.bScheduleDays) allDays = allDays && scheduled;
    // Each condition here matches one detail line below, so either the single summary line prints
    // or one line for each condition that differs. For example, nFinishDay 32 in a 31-day month
    // counts as default, while 31 prints "Stop scheduling on <month> 31".
    const bool subsetDefaults =
        g.nOnlyOneSubsetPerDay == 0 && o.nBiasAgainstMultipleSubsets == 1 && !o.bDoNotAllowTogether;
    const bool defaults = allDays && o.nStartDay <= 0 && o.nFinishDay > daysInMonth && o.bMinFirst &&
                          o.bMaxOverMinSchedule && !o.bSpaceWEDay && o.nWESpacingOffset == 0 && subsetDefaults;
    if (defaults) {
        out.push_back("All advanced options set to defaults");
        return out;
    }
    out.push_back("Non-default advanced options -");
    // Index 0 of bScheduleDays is holidays and indexes 1..7 map to sDayNames[d - 1].
    if (!o.bScheduleDays[0]) out.push_back("   Holidays not scheduled");
    for (int d = 1; d <= 7; ++d)
        if (!o.bScheduleDays[static_cast<std::size_t>(d)])
            out.push_back("   " + ctx.names.sDayNames.at(static_cast<std::size_t>(d - 1)) + "s not scheduled");
    if (o.nStartDay > 0) out.push_back("   Start scheduling on " + monthName + " " + Plain(o.nStartDay));
    if (o.nFinishDay <= daysInMonth) out.push_back("   Stop scheduling on " + monthName + " " + Plain(o.nFinishDay));
    if (!o.bMinFirst) out.push_back("   Minimum schedule not forced to be done first");
    if (!o.bMaxOverMinSchedule) out.push_back("   Schedule not maximized beyond minimum schedule");
    if (o.bSpaceWEDay) out.push_back("   Weekend day time assignments spaced as night call");
    // The negative offset is widened to 64 bits before negating and printed as a magnitude with
    // "less".
    if (o.nWESpacingOffset < 0)
        out.push_back("   Weekend spacing " + Plain(-std::int64_t{o.nWESpacingOffset}) +
                      " less than consecutive day spacing");
    else if (o.nWESpacingOffset > 0)
        out.push_back("   Weekend spacing " + Plain(o.nWESpacingOffset) + " more than consecutive day spacing");
    // Returns before the bias and pair lines, so those never print when only one subset per day is
    // allowed.
    if (g.nOnlyOneSubsetPerDay != 0) {
        out.push_back("   Only one subset call per person per day allowed");
        return out;
    }
    if (o.nBiasAgainstMultipleSubsets != 1)
        out.push_back("   No bias against multiple subset assignments per person per day");
    if (o.bDoNotAllowTogether) {
        const Array2<int>& pairs = o.nDoNotAllowTogether;
        // Element (0,0) holds the pair count and column i holds a pair in rows 0 and 1; the loop
        // also stops at the first column outside the array, even if the count is larger.
        const int count = pairs.inBounds(0, 0) ? pairs(0, 0) : 0;
        for (int i = 1; i <= count && pairs.inBounds(1, i); ++i) {
            // A pair with a call type that is no longer active has nothing to name: no line.
            const std::string* first = ActiveCallTypeName(ds, pairs(0, i));
            const std::string* second = ActiveCallTypeName(ds, pairs(1, i));
            if (first && second)
                out.push_back("   " + IsolatedNameUtf8(*first) + " and " + IsolatedNameUtf8(*second) +
                              " can not be assigned together");
        }
    }
    return out;
}

int WrongStatisticsPercent(const MonthSession::DecisionCounters& c) {
    // With no non-predetermined night assignments the percent is 0, which also avoids dividing by
    // zero.
    if (c.nNightAssignNotPredetermined <= 0) return 0;
    const double quotient =
        static_cast<double>(c.nWrongStatisticsNightDecisions) / static_cast<double>(c.nNightAssignNotPredetermined);
    // Half-even rounding of the percentage: 1 wrong of 8 gives 12.5, which rounds to 12, and 3 of
    // 8 gives 37.5, which rounds to 38.
    return static_cast<int>(RoundHalfEven(quotient * 100));
}

// Fails only when monthHasSchedule fails. The query is passed in and runs only when the percent is
// below 10, so callers choose how the preceding month is looked up.
Result<std::vector<std::string>> RunStatisticsLines(const ReportContext& ctx, const ScheduleRunResults& run,
                                                    bool maxDaysBelow31, const MonthScheduleQuery& monthHasSchedule) {
    const DataStore& ds = ctx.store;
    const SchedulingOptions& o = ds.options;
    const GeneralSettings& g = ds.generalSettings;
    const MonthSession::DecisionCounters& c = run.counters;
    const bool forceOrder = run.bForceOrder;
    const bool subsets = run.bSubsetsInUse;
    std::vector<std::string> out;
    // Each counter line is its label followed by the value in Plain form.
    auto counter = [&out](const char* label, std::int64_t value) { out.push_back(label + Plain(value)); };

    out.push_back("Solution " + Signed(run.nStartPerson));
    out.emplace_back();
    out.push_back("Internal statistics:");
    counter("Total decisions between people = ", c.nDecisionsBetweenPeople);
    counter("Decisions based on statistics = ", c.nStatisticsDecisions);
    counter("Total night call decisions between people = ", c.nNightDecisionsBetweenPeople);
    counter("Night call decisions based on statistics = ", c.nNightStatisticsDecisions);
    if (o.nMaxNCMonth < 31)
        counter("Decisions based on maximum total night call per month = ", c.nMaxNightCallDecisions);
    if (maxDaysBelow31) {
        counter("Decisions based on not exceeding maximum days for each call type = ", c.nMaxDaysDecisions);
        out.push_back("People who have equaled maximum days for a call type may not be considered or counted.");
    }
    if (g.nDayAndNight == 1) counter("Decision based on day and night compatability ", c.nDayNightCompatDecisions);
    if (subsets) {
        counter("Forced subset decisions = ", c.nForcedSubsetDecisions);
        counter("Subset people spacing and request decisions = ", c.nSubsetSpacingRequestDecisions);
    }
    if (forceOrder) counter("Look ahead spacing and request decisions = ", c.nLookAheadDecisions);
    if (o.bAutoSpace) {
        counter("Night call decisions based on automatic spacing = ", c.nNightAutoSpacingDecisions);
        counter("Day assignment decisions based on automatic spacing = ", c.nDayAutoSpacingDecisions);
    }
    if (forceOrder || subsets) {
        counter("Other decisions based on spacing = ", c.nSpacingDecisions);
        counter("Other decisions based on requests = ", c.nRequestDecisions);
    } else {
        counter("Decisions based on spacing = ", c.nSpacingDecisions);
        counter("Decisions based on requests = ", c.nRequestDecisions);
    }
    if (c.nNotSameNightDecisions > 0) counter("Other decisions based on not same night = ", c.nNotSameNightDecisions);
    // The two counts are summed as 64-bit values, so the total cannot overflow int.
    const std::int64_t other = std::int64_t{c.nOtherDecisions} + c.nOtherRuleDecisions;
    if (other > 0) counter("Other decisions not based on statistics = ", other);
    counter("Assignments not predetermined = ", c.nAssignNotPredetermined);
    counter("Night assignments not predetermined = ", c.nNightAssignNotPredetermined);
    counter("Final night call decisions with the wrong statistics  = ", c.nWrongStatisticsNightDecisions);
    // Without non-predetermined night assignments the list ends before the percent and the advice
    // lines.
    if (c.nNightAssignNotPredetermined <= 0) return out;

    const int percent = WrongStatisticsPercent(c);
    counter("Percent final night call decisions with the wrong statistics  = ", percent);
    // Held as a double so the /6, /5, /2 and /10 thresholds compare fractionally: 20 statistics
    // decisions give an autospacing threshold of 3.33, so 4 autospacing decisions pass it.
    const double nightStatistics = c.nNightStatisticsDecisions;
    // A percent from 10 to 25 inclusive gives no advice line.
    if (percent > 25) {
        if (c.nSpacingDecisions > c.nNightStatisticsDecisions && g.nDaysOffNightCall > 1)
            out.push_back("Reducing nominal days between night call may give better statistics");
        if (o.bAutoSpace && c.nNightAutoSpacingDecisions > nightStatistics / 6 && o.nAutoSpaceLevel < 2)
            out.push_back("Reducing autospacing may give better statistics");
        if (c.nRequestDecisions > nightStatistics / 5)
            out.push_back("Limiting the number of requests may give better statistics");
    } else if (percent < 10) {
        // Month 1 of year Y steps back to month 12 of year Y - 1.
        const int month = ds.nWorkMonth == 1 ? 12 : ds.nWorkMonth - 1;
        const int year = ds.nWorkMonth == 1 ? ds.nWorkYear - 1 : ds.nWorkYear;
        auto scheduled = monthHasSchedule(year, month);
        // A failed query discards every line built so far and returns its error.
        if (!scheduled) return scheduled.error();
        // When the preceding month is unscheduled, only this advice line is added and the spacing
        // advice is skipped.
        if (!*scheduled) {
            out.push_back("Statistics are better with the preceding month unscheduled.");
            return out;
        }
        if (g.nDaysOffNightCall < ctx.names.nSpacingLevels && nightStatistics / 2 > c.nSpacingDecisions)
            out.push_back("Increasing nominal days between night call may give a better schedule");
        if (o.bAutoSpace) {
            if (o.nAutoSpaceLevel > 0 && nightStatistics / 10 > c.nNightAutoSpacingDecisions)
                out.push_back("Increasing autospacing may give a better schedule");
        } else {
            out.push_back("Enabling autospacing may give a better schedule");
        }
    }
    return out;
}

// ---- sections ---------------------------------------------------------------------------------

double ScheduleReportMargin(double printableWidth) {
    // A tenth of the rounded width, rounded half-even again: 612 gives 61.2, which rounds to 61,
    // and 595.3 gives 595, then 59.5, which rounds to 60. A width of 0 gives margin 0.
    return RoundHalfEven(RoundHalfEven(printableWidth) / 10);
}

Status PrintSchedulingOptions(ReportContext& ctx, const ScheduleRunResults& run, double margin) {
    // A failed store query returns before any line is printed.
    auto limit = HasMaxDaysLimit(ctx.store);
    if (!limit) return limit.error();
    Lines lines(ctx, margin);
    // Each line resets the font to body size, since line() sets the font before printing.
    for (const std::string& text : SchedulingOptionsLines(ctx, run, *limit)) lines.line(kBodySize, text);
    return Ok();
}

Status PrintRunStatistics(ReportContext& ctx, const ScheduleRunResults& run, double margin) {
    auto below31 = HasMaxDaysBelow31(ctx.store);
    if (!below31) return below31.error();
    DataStore& ds = ctx.store;
    auto texts = RunStatisticsLines(ctx, run, *below31,
                                    [&ds](int year, int month) { return MonthHasSchedule(ds.dbMain, year, month); });
    if (!texts) return texts.error();
    Lines lines(ctx, margin);
    for (const std::string& text : *texts) lines.line(kBodySize, text);
    return Ok();
}

void PrintRequestLists(ReportContext& ctx, double margin) {
    const DataStore& ds = ctx.store;
    const int days = ds.monthGeometry.nDaysInMonth;
    Lines lines(ctx, margin);
    // Request kinds run from 1 to nRequestKindCount - 1. A kind with no name prints an empty
    // heading line, and a blank line follows each kind's list.
    for (int k = 1; k <= ds.nRequestKindCount - 1; ++k) {
        lines.line(kHeadingSize, ds.sRequestKindNames.inBounds(k) ? ds.sRequestKindNames[k] : std::string());
        lines.font(kBodySize);
        for (int p = 1; p <= ds.nActivePeopleCount; ++p) {
            std::string text;
            for (int m = 1; m <= days; ++m) {
                // A person's line collects every day whose cell code equals k, for example "<name>
                // 3, 17"; a person with no such day prints nothing.
                if (RequestCell::Code(EntryCell(ds, m, p)) != k) continue;
                // The name isolated: a right-to-left one must not draw the days after it into its run.
                text += text.empty() ? IsolatedNameUtf8(ds.sActivePersonNames[p]) + "  " : ", ";
                text += Plain(m);
            }
            if (!text.empty()) lines.print(text);
        }
        lines.print("");
    }
}

void PrintManualAssignments(ReportContext& ctx, const ScheduleScreenState& state, double margin) {
    const DataStore& ds = ctx.store;
    const int days = ds.monthGeometry.nDaysInMonth;
    // While rescheduling or editing, a day is listed when the user marked it; otherwise it is
    // listed when the assignment part of its cell is nonzero.
    const bool marked = state.reschedulingOrEditing();
    struct Block {
        const char* heading;
        int part;
        // A reference into the store's mark arrays, valid while ds lives, which covers this whole
        // function.
        const Array2<std::uint8_t>& marks;
    };
    std::vector<Block> blocks;
    // With day and night mode set to 1 there are two blocks, each reading its own cell part and
    // mark array; otherwise one block reads the night part and the night marks.
    if (ds.generalSettings.nDayAndNight == 1) {
        blocks.push_back({"Manual Night Assignments", RequestCell::kNightPart, ds.bUserNightAssign});
        blocks.push_back({"Manual Day Assignments", RequestCell::kDayPart, ds.bUserDayAssign});
    } else {
        blocks.push_back({"Manual Assignments", RequestCell::kNightPart, ds.bUserNightAssign});
    }
    Lines lines(ctx, margin);
    for (const Block& b : blocks) {
        lines.line(kHeadingSize, b.heading);
        lines.font(kBodySize);
        for (int p = 1; p <= ds.nActivePeopleCount; ++p) {
            std::string text;
            for (int m = 1; m <= days; ++m) {
                const int value = RequestCell::PartValue(EntryCell(ds, m, p), b.part);
                if (marked ? !Marked(b.marks, ds, m, p) : value == 0) continue;
                text += text.empty() ? IsolatedNameUtf8(ds.sActivePersonNames[p]) + "  " : ", ";
                // Each entry reads "day - call type", for example "<name>  3 - <type>, 9 -
                // <type>".
                text += Plain(m) + " - ";
                // A fixed assignment of a call type no longer active keeps its day with no name.
                if (const std::string* name = ActiveCallTypeName(ds, CtidOfAssigned(value)))
                    text += IsolatedNameUtf8(*name);
            }
            if (!text.empty()) lines.print(text);
        }
        lines.print("");
    }
}

void PrintRuleViolations(ReportContext& ctx, const ScheduleRunResults& run, const ScheduleScreenState& state,
                         double margin) {
    const std::vector<std::string>& violations = run.sViolations;
    Lines lines(ctx, margin);
    // With no violations only one heading prints, chosen by edit mode, and there are no BEGIN/END
    // lines.
    if (violations.empty()) {
        lines.line(kHeadingSize, state.nEditMode == 1 ? "EDITED SCHEDULE" : "NO RULE VIOLATIONS");
        return;
    }
    lines.line(kHeadingSize, "BEGIN RULE VIOLATIONS");
    for (const std::string& v : violations) {
        // A text too short to carry the prefix is printed whole rather than dropped.
        lines.line(kBodySize,
                   v.size() < kViolationPrefix ? std::string_view(v) : std::string_view(v).substr(kViolationPrefix));
    }
    lines.line(kHeadingSize, "END RULE VIOLATIONS");
}

// ---- the report -------------------------------------------------------------------------------

Status PrintScheduleReport(ReportContext& ctx, const ScheduleRunResults& run, const ScheduleScreenState& state) {
    PrintContext& pc = ctx.print;
    Printer& printer = pc.printer;
    const DataStore& ds = ctx.store;

    // Cleared before SetPrinterMonochrome, so an abort it sets ends this report quietly with Ok.
    pc.bPrintAborted = false;
    SetPrinterMonochrome(pc);
    if (pc.bPrintAborted) return Ok();

    auto width = printer.printableWidth();
    // The width is read once for both the margin and the title room; a failed read gives margin 0.
    const double margin = ScheduleReportMargin(width ? *width : 0);
    Lines lines(ctx, margin);

    // The first line is the printer test: a failure there (or in reading the width) is shown once
    // and nothing more is printed.
    lines.line(kHeadSize, "");
    if (PrinterStepFailed(pc) || pc.bPrintAborted) return Ok();
    // The blank lines stay at head size, since line() left that size in force.
    for (int i = 0; i < 3; ++i) lines.print("");

    const std::string& monthName = ctx.names.sMonthNamesUpper.at(static_cast<std::size_t>(ds.nWorkMonth - 1));
    // The group name gives way to the month, which always shows whole on the sheet.
    lines.font(kHeadSize);
    // The head is empty, so only the group name is cut, from its end; the tail with month and year
    // stays whole in width - margin points.
    lines.print(FitTitle(printer, "", ds.generalSettings.sGroupName,
                         "   VELTRANO  " + monthName + ", " + Signed(ds.nWorkYear), (width ? *width : 0) - margin));
    lines.print("");
    const DateTime now = ctx.clock.now();
    lines.line(kHeadingSize, "Date " + ShortDateText(now.date) + "  Time " + TimeText(now));

    // Edit mode 1 prints only the "Edited Schedule" heading and skips the options and statistics.
    // A month schedule state of -1 labels the run a reschedule.
    if (state.nEditMode == 1) {
        lines.line(kHeadingSize, "Edited Schedule");
    } else {
        lines.line(kHeadingSize, state.nMonthScheduleState == -1 ? "Reschedule" : "Original Schedule");
        lines.print("");
        if (PrinterStepFailed(pc)) return Ok();
        // These two sections return a failing Status only when a store query fails; printer
        // failures are caught by the PrinterStepFailed checks around them.
        VELTRANO_TRY(PrintSchedulingOptions(ctx, run, margin));
        if (PrinterStepFailed(pc)) return Ok();
        VELTRANO_TRY(PrintRunStatistics(ctx, run, margin));
    }
    lines.print("");
    if (PrinterStepFailed(pc)) return Ok();

    PrintRequestLists(ctx, margin);
    if (PrinterStepFailed(pc)) return Ok();
    PrintManualAssignments(ctx, state, margin);
    if (PrinterStepFailed(pc)) return Ok();
    PrintRuleViolations(ctx, run, state, margin);
    // The last check's result is not used; the report returns Ok whatever it finds.
    PrinterStepFailed(pc);
    return Ok();
}

Status PrintAcceptedSchedule(ReportContext& ctx, const ScheduleRunResults& run, const ScheduleScreenState& state,
                             bool withStatistics) {
    std::vector<PrintItem> items;
    // ctx and run are captured by reference and state by value, so the items must run before this
    // function returns, as RunPrintRequest does below.
    items.emplace_back([&ctx, &run, state]() { return PrintScheduleReport(ctx, run, state); });
    items.emplace_back([&ctx]() {
        // The appended-text mode is set when the calendar item runs, not when the list is built.
        ctx.nAppendedTextMode = 1;
        return PrintCalendars(ctx);
    });
    if (withStatistics)
        for (PrintItem& item : AcceptedScheduleStatisticsItems(ctx)) items.push_back(std::move(item));
    // Clamped to 1..12 for the document name only, so an out-of-range work month still names a
    // month here.
    const int month = std::clamp(ctx.store.nWorkMonth, 1, 12);
    return RunPrintRequest(ctx.print, items, true,
                           "Schedule " + ctx.names.sMonthNames.at(static_cast<std::size_t>(month - 1)) + " " +
                               std::to_string(ctx.store.nWorkYear));
}

}  // namespace veltrano
