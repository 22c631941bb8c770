/*
 * Gathers a small group's call types, people, holidays, requests, temporary ranges, subsets and
 * raw statements in memory through chained setters, then writes them in one pass into the
 * fixture's database and loads the month into its DataStore. write runs only on the first load;
 * later loads only reload the store, so rows added after the first load are never written. A
 * failed insert fails the test, and load stops when write left a fatal failure.
 */
#include "support/GroupBuilder.h"

#include <gtest/gtest.h>

#include "store/db/SqlDates.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/setup/SchedulingOptions.h"
#include "store/setup/Settings.h"
#include "store/setup/TemporaryRanges.h"

namespace veltrano::test {

namespace {

// Fields 5 to 12 all set to 1 make the type needed on holidays and every weekday; the equal code
// is CTID modulo 8, so CTID 10 gets equal code 2.
veltrano::CallTypeRow EveryDayType(int ctid, std::string name, int night) {
    veltrano::CallTypeRow t;
    t.CTID = ctid;
    t.CTName = std::move(name);
    t.CWActive = 1;
    t.CWCall = night;
    t.CWNumP = 1;
    t.CWMinNumP = 1;
    for (int f = 5; f <= 12; ++f) t.setField(f, 1);  // AcHol, AcSun..AcSat
    t.Priority = ctid;
    t.EqualCode = ctid % 8;
    return t;
}

// An ASSERT here returns only from this helper, so write carries on with its next rows; load sees
// the failure through HasFatalFailure.
void Run(Statement&& st, const std::string& what) {
    auto r = st.run();
    ASSERT_TRUE(r) << what << ": " << r.error().text;
}

}  // namespace

veltrano::CallTypeRow NightCallType(int ctid, std::string name) {
    return EveryDayType(ctid, std::move(name), 1);
}

veltrano::CallTypeRow DayWorkType(int ctid, std::string name) {
    return EveryDayType(ctid, std::move(name), 0);
}

GroupBuilder::GroupBuilder(int year, int month) : m_year(year), m_month(month) {}

GroupBuilder& GroupBuilder::callType(const veltrano::CallTypeRow& row) {
    m_callTypes.push_back(row);
    return *this;
}

GroupBuilder& GroupBuilder::person(const GroupPerson& person) {
    m_people.push_back(person);
    return *this;
}

GroupBuilder& GroupBuilder::holiday(const Ymd& date, const std::string& name) {
    m_holidays.emplace_back(date, name);
    return *this;
}

GroupBuilder& GroupBuilder::request(int personId, const Ymd& date, const std::string& cell) {
    m_requests.push_back({personId, date, cell});
    return *this;
}

GroupBuilder& GroupBuilder::personRange(int personId, const Ymd& start, const Ymd& end) {
    m_personRanges.push_back({personId, start, end});
    return *this;
}

GroupBuilder& GroupBuilder::callTypeRange(int ctid, const Ymd& start, const Ymd& end) {
    m_callTypeRanges.push_back({ctid, start, end});
    return *this;
}

GroupBuilder& GroupBuilder::subset(int subsetCtid, int setCtid, int option) {
    m_subsets.push_back({subsetCtid, setCtid, option});
    return *this;
}

GroupBuilder& GroupBuilder::dayAndNight() {
    m_dayAndNight = true;
    return *this;
}

GroupBuilder& GroupBuilder::sql(const std::string& statement) {
    m_sql.push_back(statement);
    return *this;
}

void GroupBuilder::write() {
    Db& db = m_fixture.db();
    // Clearing Holidays first leaves the table holding only the holidays added here.
    ASSERT_TRUE(db.exec("DELETE FROM Holidays"));

    // Column list and placeholders are built once for every call type: CTName at ?1, then each
    // kCallTypeFields column quoted, so with three fields the values read "?1, ?2, ?3, ?4".
    std::string columns = "CTName";
    std::string values = "?1";
    for (std::size_t i = 0; i < kCallTypeFields.size(); ++i) {
        columns += std::string(", \"") + kCallTypeFields[i].column + "\"";
        values += ", ?" + std::to_string(i + 2);
    }
    for (const auto& t : m_callTypes) {
        auto st = db.prepare("INSERT INTO CallTypeData (" + columns + ") VALUES (" + values + ")");
        st.bind(1, t.CTName);
        // Each field is read through its member pointer and bound two past its index, matching the
        // placeholders built above.
        for (std::size_t i = 0; i < kCallTypeFields.size(); ++i)
            st.bind(static_cast<int>(i + 2), t.*(kCallTypeFields[i].member));
        Run(std::move(st), "call type " + t.CTName);
    }

    for (const auto& p : m_people) {
        // Every person gets FTE 100 and vacations 4 and 1; ?5 to ?11 take the seven active-day
        // flags, Sunday first.
        auto st = db.prepare(
            "INSERT INTO PeopleData (PersonID, Person, PActive, FTE, VacationMax, VacationMin, \"Temporary\", "
            "Active_Holidays, Active_Sundays, Active_Mondays, Active_Tuesdays, Active_Wednesdays, Active_Thursdays, "
            "Active_Fridays, Active_Saturdays, Active_Holiday_Inactive_Day) "
            "VALUES (?1, ?2, 1, 100, 4, 1, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
        st.bind(1, p.id).bind(2, p.name).bind(3, p.temporary).bind(4, p.activeHolidays);
        for (int w = 0; w < 7; ++w) st.bind(5 + w, p.activeDays[static_cast<std::size_t>(w)]);
        st.bind(12, p.activeHolidayInactiveDay);
        Run(std::move(st), "person " + p.name);
        // One link row per added call type: the person's own setting when listed, otherwise 31
        // days at 100 %; with onlyListed an unlisted type gets no row at all.
        for (const auto& t : m_callTypes) {
            PersonCallTypeSetting s{t.CTID, 1, 31, 100};
            if (auto it = p.settings.find(t.CTID); it != p.settings.end()) s = it->second;
            else if (p.onlyListed) continue;
            auto ins = db.prepare(
                "INSERT INTO CallType_People (CTID, PersonID, ActivePCT, MaxDaysPCT, PercentPCT) "
                "VALUES (?1, ?2, ?3, ?4, ?5)");
            ins.bind(1, t.CTID).bind(2, p.id).bind(3, s.ActivePCT).bind(4, s.MaxDaysPCT).bind(5, s.PercentPCT);
            Run(std::move(ins), "setting of " + p.name);
        }
    }

    // Holiday IDs count from 1 in the order added; each is an active fixed-date rule with day of
    // week, week number and offset 0.
    int id = 1;
    for (const auto& [date, name] : m_holidays) {
        auto st = db.prepare(
            "INSERT INTO Holidays (HolidayID, HolidayName, Month, Year, DayOfMonth, DayOfWeek, NumberOfDayOfWeek, "
            "\"Offset\", Active) VALUES (?1, ?2, ?3, ?4, ?5, 0, 0, 0, 1)");
        st.bind(1, id++).bind(2, name).bind(3, date.month).bind(4, date.year).bind(5, date.day);
        Run(std::move(st), "holiday " + name);
    }

    for (const auto& r : m_requests) {
        // Entry times fall on 1 January 2000 at 00:00, the second taken from a member counter
        // modulo 60, so the 61st request is stamped at second 0 again.
        const DateTime entry{Ymd{2000, 1, 1}, 0, 0, m_entrySecond++ % 60};
        auto st = db.prepare("INSERT INTO ReqAssnTbl (DateRA, PersonID, ReqAssn, DateTimeRec) VALUES (?1, ?2, ?3, ?4)");
        st.bind(1, FormatSqlDate(r.date)).bind(2, r.personId).bind(3, r.cell).bind(4, FormatSqlDateTime(entry));
        Run(std::move(st), "request");
    }

    // Temporary ranges go through the store's save functions; person ranges and then call-type
    // ranges share one counter split into minutes and seconds, so the 61st range is stamped
    // 00:01:00.
    DataStore& ds = store();
    int second = 0;
    for (const auto& r : m_personRanges) {
        const DateTime entry{Ymd{2000, 1, 1}, 0, second / 60, second % 60};
        ++second;
        auto saved = SaveTemporaryPersonDates(ds, r.id, r.start, r.end, entry);
        ASSERT_TRUE(saved) << saved.error().text;
    }
    for (const auto& r : m_callTypeRanges) {
        const DateTime entry{Ymd{2000, 1, 1}, 0, second / 60, second % 60};
        ++second;
        auto saved = SaveCallTypeDates(ds, r.id, r.start, r.end, entry, Ymd{}, Ymd{});
        ASSERT_TRUE(saved) << saved.error().text;
    }

    for (const auto& s : m_subsets) {
        auto st = db.prepare("INSERT INTO Subsets (SubsetCallID, SetCallID, \"Option\") VALUES (?1, ?2, ?3)");
        // Each triple holds the subset CTID, the set CTID and the option, in the order subset()
        // took them.
        st.bind(1, s[0]).bind(2, s[1]).bind(3, s[2]);
        Run(std::move(st), "subset");
    }
    // Raw statements run last, after every other row is written.
    for (const auto& statement : m_sql) ASSERT_TRUE(db.exec(statement)) << statement;
}

// Order matters: year and month are set before any loader, the observance flags are cleared after
// LoadGeneralSettings and before LoadHolidays, and nDayAndNight is forced after the calendar but
// before the call types and people load.
void GroupBuilder::load() {
    if (!m_written) {
        write();
        if (::testing::Test::HasFatalFailure()) return;
        m_written = true;
    }
    DataStore& ds = store();
    ds.nWorkYear = m_year;
    ds.nWorkMonth = m_month;
    // An ASSERT inside this lambda returns only from the lambda, so load goes on to the next
    // loader after a failed one, with the test already failed.
    auto check = [](const Status& s, const char* what) { ASSERT_TRUE(s) << what << ": " << s.error().text; };
    check(LoadGeneralSettings(ds), "general settings");
    check(LoadSchedulingOptions(ds), "scheduling options");
    // Holidays fall on the dates given: no weekend observance moves them.
    ds.generalSettings.nSatHolidayOnFriday = 0;
    ds.generalSettings.nSunHolidayOnMonday = 0;
    check(LoadHolidays(ds), "holidays");
    MakeMonthCalendar(ds);
    if (m_dayAndNight) ds.generalSettings.nDayAndNight = 1;
    check(LoadActiveCallTypes(ds), "active call types");
    check(LoadActivePeople(ds), "active people");
    InitRequestKinds(ds);
    check(LoadRequestGrid(ds, kEntryGrid, kNotReschedulingOrEditing), "entry grid");
    check(LoadRequestGrid(ds, kCheckEntryGrid, kNotReschedulingOrEditing), "check grid");
}

}  // namespace veltrano::test
