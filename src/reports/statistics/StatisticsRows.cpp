// The rows of a person's block and the combined weekday lines that follow them.

#include <cstdint>
#include <string>

#include "common/BasicMath.h"
#include "common/NumberText.h"
#include "reports/statistics/StatisticsCell.h"
#include "reports/statistics/StatisticsReport.h"
#include "store/DataStore.h"

namespace veltrano::statistics_report {

namespace {

// "Group " and the number with its sign blank: "Group  1", "Group  12".
std::string GroupLabel(int number) {
    return "Group " + NumText(std::int64_t{number});
}

const Array2<int>& Groups(const Report& r) {
    return r.ctx.store.nCallTypeGroups;
}

int GroupCount(const Report& r) {
    const Array2<int>& g = Groups(r);
    return g.inBounds(0, 0) ? g(0, 0) : 0;
}

// Element (row, column) of the group table, 0 outside it.
int GroupCell(const Report& r, int row, int column) {
    const Array2<int>& g = Groups(r);
    return g.inBounds(row, column) ? g(row, column) : 0;
}

// The weekday and weekend pools of an equalization code, with their labels.
struct Pool {
    int lastWeekday = 0;   // 0: no weekday pool; else day classes 2 (Monday) to this one
    bool weekend = false;  // Sunday with Saturday (day classes 1 and 7)
    const char* weekdayLabel = "";
    int weekdayKind = 0;  // the line kind of the weekday line: 1 Mon-Fri, 2 Mon-Thu, 3 Mon-Wed
};

Pool PoolOf(int code) {
    switch (code) {
        case 1:
            return {6, false, "Mon-Fri T/E   ", 1};
        case 2:
            return {5, false, "Mon-Thu T/E   ", 2};
        case 3:
            return {4, false, "Mon-Wed T/E   ", 3};
        case 4:
            return {0, true, "", 0};
        case 5:
            return {6, true, "Mon-Fri T/E   ", 1};
        case 6:
            return {5, true, "Mon-Thu T/E   ", 2};
        case 7:
            return {4, true, "Mon-Wed T/E   ", 3};
        default:
            return {};
    }
}

constexpr const char* kWeekendLabel = "Sat-Sun T/E   ";
constexpr int kWeekendKind = 4;

// Taken and eligible days of a row (p, c) summed over a pool; the holiday class never enters.
struct PoolSums {
    double weekdayTaken = 0;
    double weekdayEligible = 0;
    double weekendTaken = 0;
    double weekendEligible = 0;
};

PoolSums SumPools(const Report& r, int p, int c, const Pool& pool) {
    PoolSums s;
    for (int d = 2; d <= pool.lastWeekday; ++d) {
        s.weekdayTaken += r.taken(p, c, d);
        s.weekdayEligible += r.eligible(p, c, d);
    }
    if (pool.weekend) {
        s.weekendTaken = r.taken(p, c, 1) + r.taken(p, c, 7);
        s.weekendEligible = r.eligible(p, c, 1) + r.eligible(p, c, 7);
    }
    return s;
}

// One combined line: its label at the start of column 1, the cell straight after it, the line
// ended and checked.
bool PrintLine(Report& r, const char* label, double taken, double eligible) {
    r.ctx.print.printer.setX(r.columnX(1));
    r.print(label, PrintEnd::StayOnLine);
    r.print(StatisticsCellText(taken, eligible), PrintEnd::StayOnLine);
    r.endLine();
    return r.rowCheck();
}

// The eight cells of row (p, c) in their columns, then the line ended and checked.
bool PrintCells(Report& r, int p, int c) {
    for (int n = 1; n <= 8; ++n) {
        const int d = kColumnDayClass[n];
        const std::string text = StatisticsCellText(r.taken(p, c, d), r.eligible(p, c, d));
        if (text.empty()) continue;
        r.ctx.print.printer.setX(r.columnX(n));
        r.print(text, PrintEnd::StayOnLine);
    }
    r.endLine();
    return r.rowCheck();
}

// The per-type lines (balanced per call type).
bool PrintCallTypeLines(Report& r, int p) {
    Printer& printer = r.ctx.print.printer;
    for (int c = 1; c <= r.N; ++c) {
        const int code = r.nReportEqualCodes[c];
        if (code < 1 || code > 7) continue;
        const Pool pool = PoolOf(code);
        const PoolSums s = SumPools(r, p, c, pool);
        const bool weekdayLine = pool.lastWeekday != 0 && s.weekdayEligible != 0;
        const bool weekendLine = pool.weekend && s.weekendEligible != 0;
        if (!weekdayLine && !weekendLine) continue;

        printer.setX(r.leftMargin);
        r.print(r.fitName(r.sReportCallTypeNames[c]), PrintEnd::StayOnLine);
        if (weekdayLine && !PrintLine(r, pool.weekdayLabel, s.weekdayTaken, s.weekdayEligible)) return false;
        if (weekendLine && !PrintLine(r, kWeekendLabel, s.weekendTaken, s.weekendEligible)) return false;
    }
    return true;
}

// The per-group lines (balanced by groups): the group's own row summed over the pools its members
// ask for, each line kind once per group.
bool PrintGroupLines(Report& r, int p) {
    Printer& printer = r.ctx.print.printer;
    const int groups = GroupCount(r);
    for (int g = 1; g <= groups; ++g) {
        const int number = GroupCell(r, 0, g);
        const int row = -number;
        bool kindPrinted[5] = {};  // by line kind: 1 Mon-Fri, 2 Mon-Thu, 3 Mon-Wed, 4 Sat-Sun
        bool codePrinted[8] = {};  // codes 5, 6 and 7
        const int members = GroupCell(r, -1, g);
        for (int m = 1; m <= members; ++m) {
            const int ctid = GroupCell(r, m, g);
            int code = 0;
            for (int c = 1; c <= r.N; ++c) {
                if (r.nReportCallTypeIDs[c] == ctid) {
                    code = r.nReportEqualCodes[c];
                    break;
                }
            }
            if (code < 1 || code > 7) continue;
            const Pool pool = PoolOf(code);

            if (code <= 4) {
                const int kind = code == 4 ? kWeekendKind : pool.weekdayKind;
                if (kindPrinted[kind]) continue;
                const PoolSums s = SumPools(r, p, row, pool);
                const double taken = code == 4 ? s.weekendTaken : s.weekdayTaken;
                const double eligible = code == 4 ? s.weekendEligible : s.weekdayEligible;
                if (eligible != 0) {
                    printer.setX(r.leftMargin);
                    r.print(GroupLabel(number), PrintEnd::StayOnLine);
                    if (!PrintLine(r, code == 4 ? kWeekendLabel : pool.weekdayLabel, taken, eligible)) return false;
                }
                kindPrinted[kind] = true;
                continue;
            }

            if (codePrinted[code]) continue;
            const PoolSums s = SumPools(r, p, row, pool);
            const bool weekdayLine = s.weekdayEligible != 0 && !kindPrinted[pool.weekdayKind];
            const bool weekendLine = s.weekendEligible != 0 && !kindPrinted[kWeekendKind];
            // The label only comes with a line after it, so none is left alone on a line.
            if (weekdayLine || weekendLine) {
                printer.setX(r.leftMargin);
                r.print(GroupLabel(number), PrintEnd::StayOnLine);
            }
            if (weekdayLine) {
                if (!PrintLine(r, pool.weekdayLabel, s.weekdayTaken, s.weekdayEligible)) return false;
                kindPrinted[pool.weekdayKind] = true;
            }
            if (weekendLine) {
                if (!PrintLine(r, kWeekendLabel, s.weekendTaken, s.weekendEligible)) return false;
                kindPrinted[kWeekendKind] = true;
            }
            codePrinted[code] = true;
        }
    }
    return true;
}

}  // namespace

bool PrintPersonRows(Report& r, int p) {
    Printer& printer = r.ctx.print.printer;
    for (int c = 1; c <= r.N; ++c) {
        if (!HasEligibleDays(r, p, c)) continue;
        printer.setX(r.leftMargin);
        r.print(r.fitName(r.sReportCallTypeNames[c]), PrintEnd::StayOnLine);
        if (!PrintCells(r, p, c)) return false;
    }
    if (!r.byGroups) return true;
    const int groups = GroupCount(r);
    for (int g = 1; g <= groups; ++g) {
        const int number = GroupCell(r, 0, g);
        printer.setX(r.leftMargin);
        r.print(GroupLabel(number), PrintEnd::StayOnLine);
        if (!PrintCells(r, p, -number)) return false;
    }
    return true;
}

bool PrintCombinedLines(Report& r, int p) {
    if (r.byGroups) return PrintGroupLines(r, p);
    return r.nEqualizeByGroups == 0 ? PrintCallTypeLines(r, p) : true;
}

bool HasEligibleDays(const Report& r, int p, int c) {
    double hundredths = 0;  // whole hundredths added up, as a double so that nothing overflows
    for (int d = 1; d <= 8; ++d) hundredths += BasicInt(r.eligible(p, c, d) * 100);
    return hundredths != 0;
}

}  // namespace veltrano::statistics_report
