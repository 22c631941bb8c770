#pragma once
// A small group for the export tests on the calendar tests' month (September 2009: 30 days from a
// Tuesday, "today" 14 September 2009), with the exports written into the fixture's data folder,
// and the golden files the written bytes are compared with.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/SerialDate.h"
#include "common/SettingsStore.h"
#include "reports/ReportContext.h"
#include "reports/calendars/CalendarFixture.h"
#include "reports/export/ScheduleExport.h"
#include "store/setup/CallTypeGroups.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"
#include "support/TestRows.h"

namespace veltrano::test {

inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares `bytes` with golden/<name> beside this file (VELTRANO_EXPORT_GOLDEN_DIR). With
// VELTRANO_UPDATE_GOLDEN set the file is written instead (and must then be read over before it is
// committed).
inline ::testing::AssertionResult MatchesGolden(const std::string& bytes, const std::string& name) {
    const auto path = std::filesystem::path(VELTRANO_EXPORT_GOLDEN_DIR) / name;
    if (std::getenv("VELTRANO_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << bytes;
        return ::testing::AssertionSuccess();
    }
    if (!std::filesystem::exists(path)) return ::testing::AssertionFailure() << "no golden file " << path;
    const std::string expected = FileBytes(path);
    if (bytes == expected) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < bytes.size() && at < expected.size() && bytes[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << name << " differs at byte " << at << ": got \"" << bytes.substr(at, 60)
                                         << "\", golden \"" << expected.substr(at, 60) << "\"";
}

class ExportMonthFixture {
public:
    CalendarMonth month;
    DataStore& ds = month.ds;
    Db& db = month.db;
    RecordingPrinter printer;
    ScriptedQuestions questions;
    MemorySettingsStore settings;
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx = month.context(pc);

    // The group name is stored, so that every reload of the settings keeps it.
    explicit ExportMonthFixture(const std::string& groupName = "Test Group") {
        EXPECT_TRUE(ExecSql(db, "DELETE FROM GeneralData WHERE LocationID = 1 AND ItemID = 1"));
        EXPECT_TRUE(db.prepare("INSERT INTO GeneralData (LocationID, ItemID, StringData) VALUES (1, 1, ?1)")
                        .bind(1, groupName)
                        .run());
        month.reload();
    }

    void type(int ctid, const std::string& name, bool night, int line, bool subset = false) {
        EXPECT_TRUE(InsertCallType(db, {.ctid = ctid, .name = name, .night = night ? 1 : 0, .subset = subset ? 1 : 0}));
        ASSERT_TRUE(SaveCalendarFormat(ds, ctid, "Y", 1, line));
    }
    void setMonth(int year, int monthNumber) {
        ds.nWorkYear = year;
        ds.nWorkMonth = monthNumber;
    }

    // The group of the golden files. Night (a night call), Clinic (day work) and SubN (a night
    // subset type), in that calendar order; Adams, baker, Clark and "Fourteen Chars" take part in
    // September 2009, Davis does not. Labor Day (the 7th) and a holiday on the 14th are holidays;
    // only the 7th has an assignment with the holiday flag, and that is Davis's.
    void septemberGroup() {
        type(1, "Night", true, 1);
        type(2, "Clinic", false, 2);
        type(3, "SubN", true, 3, true);
        month.person(1, "Adams");
        month.person(2, "baker");
        month.person(3, "Clark");
        month.person(4, "Davis");
        month.person(5, "Fourteen Chars");
        for (int p : {1, 2, 3, 5}) month.monthStat(p);
        month.holiday(1, "Labor Day", 7);
        month.holiday(2, "Other Day", 14);
        month.reload();
        month.call(1, 1, 1);
        month.call(1, 2, 2);
        month.call(2, 1, 2);
        month.call(2, 3, 2);
        month.call(7, 1, 4, /*holiday=*/1);
        month.call(10, 1, 1);
        month.call(10, 1, 5);
        month.call(14, 2, 3);
        month.logRow(2, 1, "5           ");  // Not available night
        month.logRow(4, 1, "4           ");  // Vacation
        month.logRow(5, 2, "1           ");  // Request no call
        month.logRow(6, 3, "6           ");  // Not available day when day and night are apart
        month.logRow(8, 4, "4           ");  // Davis is not listed
    }

    // Runs one export of the working month. The status line starts empty each time; the months a
    // range has gathered carry over from call to call, as in the reports window's one outcome.
    ExportOutcome write(ExportKind kind, ExportOutput output, const std::string& axis = "y", int firstMonth = 0,
                        int firstYear = 0, int count = 1) {
        ExportRequest request;
        request.axis = axis;
        request.nFirstMonth = firstMonth ? firstMonth : ds.nWorkMonth;
        request.nFirstYear = firstYear ? firstYear : ds.nWorkYear;
        request.nMonthCount = count;
        ExportOutcome outcome;
        outcome.bExportFailed = true;  // the call clears it
        outcome.rangePages = std::move(rangePages);
        WriteScheduleExport(ctx, kind, output, request, outcome);
        rangePages = outcome.rangePages;
        return outcome;
    }

    // Writes the range of `count` HTML months of `kind` from (`firstYear`, `firstMonth`), a month at
    // a time as the reports window does, stopping at the first failure or after `months` months
    // (all of them when negative); the working month is left on the last month written.
    ExportOutcome writeRange(ExportKind kind, const std::string& axis, int firstMonth, int firstYear, int count,
                             int months = -1) {
        setMonth(firstYear, firstMonth);
        ExportOutcome last;
        for (int i = 0; i < (months < 0 ? count : months); ++i) {
            if (i > 0) AddMonths(ds.nWorkYear, ds.nWorkMonth, 1);
            last = write(kind, ExportOutput::HTML, axis, firstMonth, firstYear, count);
            if (last.bExportFailed) break;
        }
        return last;
    }

    // What an HTML range has gathered and not yet written, by file name.
    std::map<std::string, std::string> rangePages;

    std::filesystem::path folder() const { return ds.folder; }
    std::string file(const std::string& name) const { return FileBytes(ds.folder / name); }
    std::string shown(const std::string& name) const { return ds.folder.string() + "/" + name; }
};

}  // namespace veltrano::test
