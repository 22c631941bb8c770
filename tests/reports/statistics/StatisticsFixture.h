#pragma once
// The statistics report's tests: the calendar tests' month (September 2009, "today" 14 September
// 2009) with the report's lists and statistics set in memory, a recording printer 810 x 600 points
// (margins 27, day-class columns 84 points wide, rows from y 12, bottom limit 576 at 8 points),
// and the printed lines read back as text.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "reports/calendars/CalendarFixture.h"
#include "reports/printer/PrintRequest.h"
#include "reports/statistics/CallStatistics.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"

namespace veltrano::test {

// A call type of the report's lists: its name and equalization code.
struct StatsType {
    std::string name;
    int code = 0;
};
// A group of the group table: its number and its members' CTIDs.
struct StatsGroup {
    int number;
    std::vector<int> members;
};

// A stored group balanced by groups, for the print requests that load everything themselves:
// people Adams, baker and Clark (inactive); call types Night (code 1) and Weekend (code 4) in group
// 1, Clinic (code 0, inactive) in group 2. September 2009 is scheduled through the 20th.
// Month: Adams took 3 of 5 Mondays of Night and 1 of 2 Saturdays of Weekend (group 1 the same);
// Clark 1 of 4 Tuesdays of Clinic. Cumulative: Adams 6 of 10 Night Mondays (group 1 alike), baker
// 2 of 3 Clinic Sundays.
inline void StoreStatisticsGroup(CalendarMonth& month) {
    Db& db = month.db;
    EXPECT_TRUE(InsertPerson(db, {.id = 1, .name = "Adams"}));
    EXPECT_TRUE(InsertPerson(db, {.id = 2, .name = "baker"}));
    EXPECT_TRUE(InsertPerson(db, {.id = 3, .name = "Clark", .active = 0}));
    EXPECT_TRUE(InsertCallType(db, {.ctid = 1, .name = "Night", .group = 1, .equalCode = 1}));
    EXPECT_TRUE(InsertCallType(db, {.ctid = 2, .name = "Weekend", .group = 1, .equalCode = 4}));
    EXPECT_TRUE(InsertCallType(db, {.ctid = 3, .name = "Clinic", .active = 0, .group = 2}));
    month.ds.generalSettings.nEqualizeByGroups = 1;
    month.ds.generalSettings.nGroupCount = 2;
    const auto row = [&](const char* table, int key, int person, std::vector<StatValue> values, bool monthly) {
        EXPECT_TRUE(InsertStatRow(db, {.table = table,
                                       .key = key,
                                       .personId = person,
                                       .year = monthly ? 2009 : 0,
                                       .month = monthly ? 9 : 0,
                                       .values = std::move(values)}));
    };
    row("MonthStat", 1, 1, {{"MonAv", 5}, {"MonT", 3}}, true);
    row("MonthStat", 2, 1, {{"SatAv", 2}, {"SatT", 1}}, true);
    row("GroupMonthStat", 1, 1, {{"MonAv", 5}, {"MonT", 3}, {"SatAv", 2}, {"SatT", 1}}, true);
    row("MonthStat", 3, 3, {{"TueAv", 4}, {"TueT", 1}}, true);
    row("CallStat", 1, 1, {{"MonAv", 10}, {"MonT", 6}}, false);
    row("GroupCallStat", 1, 1, {{"MonAv", 10}, {"MonT", 6}}, false);
    row("CallStat", 3, 2, {{"SunAv", 3}, {"SunT", 2}}, false);
    month.call(1, 1, 1);
    month.call(20, 2, 1);
}

class StatisticsReportTest : public ::testing::Test {
protected:
    CalendarMonth month;
    RecordingPrinter printer;
    ScriptedQuestions questions;
    MemorySettingsStore settings;
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx = month.context(pc);
    DataStore& ds = month.ds;

    void SetUp() override { printer.setPageSize(810, 600); }

    // Both scopes get the same lists: people 1.. and call types (CTIDs 1..) in order, every
    // equalization code by CTID (which here is also the active index). With groups, statistics are
    // balanced by groups. The four statistics arrays are created empty.
    void lists(const std::vector<std::string>& people, const std::vector<StatsType>& types,
               const std::vector<StatsGroup>& groups = {}) {
        const long np = static_cast<long>(people.size());
        const long nt = static_cast<long>(types.size());
        ds.nPeopleCount = ds.nActivePeopleCount = static_cast<int>(np);
        ds.nCallTypeCount = ds.nActiveCallTypeCount = static_cast<int>(nt);
        for (auto* a : {&ds.sPersonNames, &ds.sActivePersonNames}) a->redim({Bounds{0, np}});
        for (auto* a : {&ds.nPersonIDs, &ds.nActivePersonIDs}) a->redim({Bounds{0, np}});
        for (auto* a : {&ds.sCallTypeNames, &ds.sActiveCallTypeNames}) a->redim({Bounds{0, nt}});
        for (auto* a : {&ds.nCallTypeIDs, &ds.nActiveCallTypeIDs, &ds.nEqualCodes}) a->redim({Bounds{0, nt}});
        for (long p = 1; p <= np; ++p) {
            ds.sPersonNames[p] = ds.sActivePersonNames[p] = people[static_cast<std::size_t>(p - 1)];
            ds.nPersonIDs[p] = ds.nActivePersonIDs[p] = static_cast<int>(p);
        }
        for (long c = 1; c <= nt; ++c) {
            ds.sCallTypeNames[c] = ds.sActiveCallTypeNames[c] = types[static_cast<std::size_t>(c - 1)].name;
            ds.nCallTypeIDs[c] = ds.nActiveCallTypeIDs[c] = static_cast<int>(c);
            ds.nEqualCodes[c] = types[static_cast<std::size_t>(c - 1)].code;
        }
        int highest = 0;
        std::size_t most = 0;
        for (const auto& g : groups) {
            highest = std::max(highest, g.number);
            most = std::max(most, g.members.size());
        }
        const long ng = static_cast<long>(groups.size());
        ds.nCallTypeGroups.redim({Bounds{-1, std::max<long>(nt, static_cast<long>(most))}, Bounds{0, ng}});
        ds.nCallTypeGroups(0, 0) = static_cast<int>(ng);
        for (long g = 1; g <= ng; ++g) {
            const StatsGroup& group = groups[static_cast<std::size_t>(g - 1)];
            ds.nCallTypeGroups(0, g) = group.number;
            ds.nCallTypeGroups(-1, g) = static_cast<int>(group.members.size());
            for (std::size_t k = 0; k < group.members.size(); ++k)
                ds.nCallTypeGroups(static_cast<long>(k) + 1, g) = group.members[k];
        }
        ds.generalSettings.nEqualizeByGroups = groups.empty() ? 0 : 1;
        ds.generalSettings.nGroupCount = highest;

        IdList personIds;
        personIds.ids = ds.nPersonIDs;
        const IdList typeIds = IdentityList(static_cast<int>(nt));
        const GroupSettings gs{ds.generalSettings.nEqualizeByGroups, highest};
        for (StatisticsArray* a : {&ds.dMonthStatsActive, &ds.dCumStatsActive, &ds.dMonthStatsAll, &ds.dCumStatsAll})
            CreateStatisticsArray(*a, personIds, typeIds, gs);
    }

    // Eligible and taken days of person p in call type c (minus a group number for a group) on day
    // class d, the same in all four arrays.
    void days(int p, int c, int d, double eligible, double taken) {
        for (StatisticsArray* a : {&ds.dMonthStatsActive, &ds.dCumStatsActive, &ds.dMonthStatsAll, &ds.dCumStatsAll}) {
            (*a)(p, c, d, kEligible) = eligible;
            (*a)(p, c, d, kTaken) = taken;
        }
    }

    // One request that prints the report of `scope` and `period`.
    void report(int scope = kScopeAll, int period = kPeriodMonth) {
        const PrintItem items[] = {[=, this] { return PrintCallStatistics(ctx, scope, period); }};
        ASSERT_TRUE(RunPrintRequest(pc, items, true));
    }

    // The recording printer's dump without the empty texts that end lines.
    std::string dump() const {
        std::string out;
        const std::string all = printer.dump();
        std::size_t at = 0;
        while (at < all.size()) {
            const std::size_t end = all.find('\n', at);
            const std::string line = all.substr(at, end - at);
            at = end + 1;
            const std::size_t second = line.find(' ', line.find(' ') + 1);
            if (line.rfind("==", 0) == 0 || second + 1 < line.size()) out += line + "\n";
        }
        return out;
    }

    // The printed texts of the last document, one line per y of each page ("y: text | text ..."),
    // empty texts left out; pages begin with "== page n".
    std::string lines() const {
        const int doc = printer.trace().empty() ? 0 : printer.trace().back().document;
        std::map<std::pair<int, double>, std::vector<std::string>> rows;
        int lastPage = 0;
        for (const auto& e : printer.trace()) {
            if (e.op != PrinterOp::Print || e.failed || e.document != doc) continue;
            lastPage = std::max(lastPage, e.page);
            auto& row = rows[{e.page, e.y}];
            if (!e.text.empty()) row.push_back(e.text);
        }
        std::string out;
        int page = 0;
        for (const auto& [key, texts] : rows) {
            if (texts.empty()) continue;
            if (key.first != page) {
                page = key.first;
                out += "== page " + std::to_string(page) + "\n";
            }
            char y[32];
            std::snprintf(y, sizeof y, "%g", key.second);
            out += std::string(y) + ":";
            for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? " | " : " ") + texts[i];
            out += "\n";
        }
        return out;
    }

    // The lines of the rows region only: what follows the heads line of each block, without the
    // footer, one text per line as "label | cell | cell ...".
    std::vector<std::string> rowLines() const {
        std::vector<std::string> out;
        std::string all = lines();
        std::size_t at = 0;
        bool inBlock = false;
        while (at < all.size()) {
            const std::size_t end = all.find('\n', at);
            const std::string line = all.substr(at, end - at);
            at = end + 1;
            const std::size_t colon = line.find(": ");
            const std::string text = colon == std::string::npos ? line : line.substr(colon + 2);
            if (text.rfind("  HOL T/E ", 0) == 0) {
                inBlock = true;
                continue;
            }
            if (text.rfind("MVTS ", 0) == 0 || text.rfind("CVTS ", 0) == 0 || line.rfind("==", 0) == 0) continue;
            if (inBlock && text.rfind("  ", 0) == 0) continue;  // the next person's name
            if (inBlock) out.push_back(text);
        }
        return out;
    }
};

}  // namespace veltrano::test
