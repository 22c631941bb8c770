#pragma once
// A small group (a few people and call types, with links, holidays, requests, temporary ranges
// and subsets) written into a real temporary database, then loaded the way a scheduling run
// loads it before the model build: settings, options, holidays and the month calendar, the active
// call types and people, the request kinds and both request windows.

#include <array>
#include <map>
#include <string>
#include <vector>

#include "common/SerialDate.h"
#include "store/DataStore.h"
#include "store/setup/CallTypes.h"
#include "store/setup/People.h"
#include "support/StoreFixture.h"

namespace veltrano::test {

// A call type needed every day (holidays too) by one person, minimum one, priority = CTID.
veltrano::CallTypeRow NightCallType(int ctid, std::string name);
veltrano::CallTypeRow DayWorkType(int ctid, std::string name);

struct GroupPerson {
    int id = 0;
    std::string name;
    std::string temporary = "N";
    std::string activeHolidays = "Y";
    std::array<std::string, 7> activeDays{"Y", "Y", "Y", "Y", "Y", "Y", "Y"};  // Sunday first
    std::string activeHolidayInactiveDay = "N";
    // Settings by CTID; a call type not named here is taken with no limit (31 days) at 100 %,
    // unless `onlyListed` is set, when the person has no setting row for it at all.
    std::map<int, PersonCallTypeSetting> settings;
    bool onlyListed = false;
};

class GroupBuilder {
public:
    GroupBuilder(int year, int month);

    DataStore& store() { return m_fixture.store(); }

    GroupBuilder& callType(const veltrano::CallTypeRow& row);
    GroupBuilder& person(const GroupPerson& person);
    // An observed holiday on that date (a fixed-date rule of that year only).
    GroupBuilder& holiday(const Ymd& date, const std::string& name = "HOLIDAY");
    // A request-log entry in force for the person on that date (the twelve-character cell).
    GroupBuilder& request(int personId, const Ymd& date, const std::string& cell);
    GroupBuilder& personRange(int personId, const Ymd& start, const Ymd& end);
    GroupBuilder& callTypeRange(int ctid, const Ymd& start, const Ymd& end);
    GroupBuilder& subset(int subsetCtid, int setCtid, int option);
    // Separate day and night assignments allowed (seven request kinds).
    GroupBuilder& dayAndNight();
    // A stored row written as it stands (for rows the loaders must skip).
    GroupBuilder& sql(const std::string& statement);

    // Writes what was added (the first time) and loads the month into store(); the options and
    // settings may be changed in memory afterwards. Fails the calling test on an error.
    void load();

private:
    void write();

    StoreFixture m_fixture;
    int m_year;
    int m_month;
    bool m_written = false;
    bool m_dayAndNight = false;
    int m_entrySecond = 0;
    std::vector<veltrano::CallTypeRow> m_callTypes;
    std::vector<GroupPerson> m_people;
    std::vector<std::pair<Ymd, std::string>> m_holidays;
    struct Request {
        int personId;
        Ymd date;
        std::string cell;
    };
    std::vector<Request> m_requests;
    struct Range {
        int id;
        Ymd start;
        Ymd end;
    };
    std::vector<Range> m_personRanges;
    std::vector<Range> m_callTypeRanges;
    std::vector<std::array<int, 3>> m_subsets;
    std::vector<std::string> m_sql;
};

}  // namespace veltrano::test
