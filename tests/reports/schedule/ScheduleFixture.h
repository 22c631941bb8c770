#pragma once
// The month the schedule report tests print: September 2009 of the calendar tests' database
// (30 days, "today" 14 September 2009 at 2:05:09 PM), with its active lists and entry grid
// loaded as the review window leaves them, a recording printer and the run results of a run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/calendars/CalendarFixture.h"
#include "reports/schedule/ScheduleReport.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/CallTypes.h"
#include "store/setup/People.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"

namespace veltrano::test {

class ScheduleReportFixture : public ::testing::Test {
protected:
    CalendarMonth month;
    DataStore& ds = month.ds;
    RecordingPrinter printer;
    ScriptedQuestions questions;
    MemorySettingsStore settings;
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx = month.context(pc);
    ScheduleRunResults run;

    // The calendar tests' group: call types 1 Night, 2 Backup, 3 Clinic; people Adams, baker,
    // Clark and Davis (ids 1..4), active.
    void SetUp() override { month.standardGroup(); }

    // The active lists and sEntryGrid of the working month from the database, as for a new month.
    void loadMonth() {
        ASSERT_TRUE(LoadActiveCallTypeList(ds));
        ASSERT_TRUE(LoadActivePeopleList(ds));
        ASSERT_TRUE(LoadRequestGrid(ds, kEntryGrid, kNotReschedulingOrEditing));
    }
    // The active index of a person by name.
    int personIndex(const std::string& name) const {
        for (int p = 1; p <= ds.nActivePeopleCount; ++p)
            if (ds.sActivePersonNames[p] == name) return p;
        ADD_FAILURE() << name << " is not active";
        return 0;
    }
    // The cell of a person on day m of the working month in sEntryGrid.
    std::string& cell(const std::string& name, int m) {
        return ds.sEntryGrid(ds.monthGeometry.nDaysInPrevMonth + m, personIndex(name));
    }
    // The keep mark of a person's night (or day) part on day m, the grids sized as the loader
    // sizes them while rescheduling or editing.
    void mark(const std::string& name, int m, bool day = false) {
        auto& marks = day ? ds.bUserDayAssign : ds.bUserNightAssign;
        if (!marks.inBounds(0, ds.nActivePeopleCount))
            marks.redim({Bounds{0, 92}, Bounds{0, ds.nActivePeopleCount}}, 0);
        marks(ds.monthGeometry.nDaysInPrevMonth + m, personIndex(name)) = 1;
    }

    // The texts printed, in order, failed ones left out.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& e : printer.trace())
            if (e.op == PrinterOp::Print && !e.failed) out.push_back(e.text);
        return out;
    }
    // The printed texts after the last that equals `from` up to (and without) the first after it
    // that begins with `to` (to the end when none does).
    std::vector<std::string> between(const std::string& from, const std::string& to) const {
        const auto all = texts();
        std::size_t at = all.size();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == from) at = i + 1;
        std::vector<std::string> out;
        for (std::size_t i = at; i < all.size() && all[i].rfind(to, 0) != 0; ++i) out.push_back(all[i]);
        return out;
    }
    const RecordingPrinter::Entry* findPrint(const std::string& text) const {
        for (const auto& e : printer.trace())
            if (e.op == PrinterOp::Print && !e.failed && e.text == text) return &e;
        return nullptr;
    }
};

}  // namespace veltrano::test
