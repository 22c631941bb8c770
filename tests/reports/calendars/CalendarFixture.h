#pragma once
// A group and its month in a fresh database for the calendar tests: the working month is
// September 2009 (it begins on a Tuesday and has 30 days), "today" is 14 September 2009 at
// 2:05:09 PM. Rows go in through small builders; the general settings, request kinds and holidays
// are loaded as the program loads them when it opens the file.

#include <gtest/gtest.h>

#include <string>

#include "common/Clock.h"
#include "common/NameTables.h"
#include "reports/ReportContext.h"
#include "store/DataStore.h"
#include "store/db/SqlDates.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/setup/CallTypeGroups.h"
#include "store/setup/Settings.h"
#include "support/TestRows.h"
#include "support/StoreFixture.h"

namespace veltrano::test {

class CalendarMonth {
    StoreFixture m_fx;

public:
    explicit CalendarMonth(std::string password = {}) : m_fx(std::move(password)) {
        InitTables(names);
        ds.nWorkYear = 2009;
        ds.nWorkMonth = 9;
        reload();
    }

    DataStore& ds = m_fx.store();
    Db& db = m_fx.db();
    NameTables names;
    FixedClock clock{DateTime{{2009, 9, 14}, 14, 5, 9}};

    // The general settings, request kinds, holidays and month calendar as the program loads them;
    // `dayAndNight` is stored first when given.
    void reload(int dayAndNight = -1) {
        if (dayAndNight >= 0) {
            EXPECT_TRUE(ExecSql(db, "DELETE FROM GeneralData WHERE LocationID = 1 AND ItemID = 4"));
            EXPECT_TRUE(ExecSql(db, "INSERT INTO GeneralData (LocationID, ItemID, NumericData) VALUES (1, 4, " +
                            std::to_string(dayAndNight) + ")"));
        }
        ASSERT_TRUE(LoadGeneralSettings(ds));
        InitRequestKinds(ds);
        ASSERT_TRUE(LoadHolidays(ds));
        MakeMonthCalendar(ds);
    }

    // A call type shown on `calendar` at `line` (Print "Y" unless told).
    void callType(int ctid, const std::string& name, int calendar, int line, const std::string& print = "Y") {
        EXPECT_TRUE(InsertCallType(db, {.ctid = ctid, .name = name}));
        ASSERT_TRUE(SaveCalendarFormat(ds, ctid, print, calendar, line));
    }
    void person(int id, const std::string& name) { EXPECT_TRUE(InsertPerson(db, {.id = id, .name = name})); }

    // A stored assignment of the working month.
    void call(int day, int ctid, int personId, int holiday = 0, int valid = 1,
              const std::string& entered = "2009-09-01 10:00:00") {
        ASSERT_TRUE(db.prepare("INSERT INTO Call (CallDate, CTID, PersonID, Holiday, DataValid, EntryDate) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
                        .bind(1, FormatSqlDate(Ymd{2009, 9, day}))
                        .bind(2, ctid)
                        .bind(3, personId)
                        .bind(4, holiday)
                        .bind(5, valid)
                        .bind(6, entered)
                        .run());
    }
    // A monthly statistics row of the person in the working month.
    void monthStat(int personId, int ctid = 1, int valid = 1) {
        ASSERT_TRUE(
            db.prepare("INSERT INTO MonthStat (CTID, PersonID, Year, Month, DataValid) VALUES (?1, ?2, 2009, 9, ?3)")
                .bind(1, ctid)
                .bind(2, personId)
                .bind(3, valid)
                .run());
    }
    // A request log row, appended after every earlier one.
    void logRow(int day, int personId, const std::string& cell, const std::string& recorded = "2009-08-20 09:00:00") {
        ASSERT_TRUE(
            db.prepare("INSERT INTO ReqAssnTbl (DateRA, PersonID, ReqAssn, DateTimeRec) VALUES (?1, ?2, ?3, ?4)")
                .bind(1, FormatSqlDate(Ymd{2009, 9, day}))
                .bind(2, personId)
                .bind(3, cell)
                .bind(4, recorded)
                .run());
    }
    // A holiday on a fixed day of September; call reload() afterwards.
    void holiday(int id, const std::string& name, int day) {
        ASSERT_TRUE(db.prepare("INSERT INTO Holidays (HolidayID, HolidayName, Month, Year, DayOfMonth, DayOfWeek, "
                               "NumberOfDayOfWeek, \"Offset\", Active) VALUES (?1, ?2, 9, 0, ?3, 0, 0, 0, 1)")
                        .bind(1, id)
                        .bind(2, name)
                        .bind(3, day)
                        .run());
    }

    // The group most tests start from: three call types, one on each of calendars 1 to 3, and four
    // people whose names sort differently with and without regard to case.
    void standardGroup() {
        callType(1, "Night", 1, 1);
        callType(2, "Backup", 2, 1);
        callType(3, "Clinic", 3, 1);
        person(1, "Adams");
        person(2, "baker");
        person(3, "Clark");
        person(4, "Davis");
    }

    ReportContext context(PrintContext& pc) { return ReportContext{pc, ds, names, clock}; }
};

}  // namespace veltrano::test
