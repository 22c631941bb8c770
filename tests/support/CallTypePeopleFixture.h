#pragma once
// Small builders for the store tests of call types, people and requests: rows written straight
// into a fresh database, so that each test shows only the rows it is about.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "store/setup/CallTypes.h"
#include "store/DataStore.h"
#include "support/StoreBuilders.h"
#include "support/StoreFixture.h"

namespace veltrano::test {

struct NewCallType {
    int ctid;
    std::string name;
    int active = 1;
    int night = 1;
    int group = 0;
    int subset = 0;
    int timeLimited = 0;
    int needed = 1;  // every AcHol..AcSat
};

// Every day needs `needed` people; the priority follows the CTID and the equal code its remainder by 8.
inline void InsertCallType(Db& db, const NewCallType& t) {
    InsertCallTypeRow(db, {.ctid = t.ctid,
                           .name = t.name,
                           .active = t.active,
                           .night = t.night,
                           .numPeople = 1,
                           .neededEachDay = t.needed,
                           .group = t.group,
                           .subset = t.subset,
                           .timeLimited = t.timeLimited,
                           .priority = t.ctid,
                           .equalCode = t.ctid % 8});
}

struct NewPerson {
    int id;
    std::string name;
    int active = 1;
    int fte = 100;
    std::string temporary = "N";
};

// Active on every day, with vacations of 1 to 4.
inline void InsertPerson(Db& db, const NewPerson& p) {
    InsertPersonRow(db, {.id = p.id,
                         .name = p.name,
                         .active = p.active,
                         .fte = p.fte,
                         .vacationMax = 4,
                         .vacationMin = 1,
                         .temporary = p.temporary,
                         .activeEachDay = "Y",
                         .activeHolidayInactiveDay = "N"});
}

inline void InsertSetting(Db& db, int ctid, int personId, int activePct = 1, int maxDays = 31, int percent = 100) {
    InsertPersonCallTypeRow(db, {ctid, personId, activePct, maxDays, percent});
}

inline std::int64_t Count(Db& db, const char* sql) {
    return QueryCount(db, sql);
}

}  // namespace veltrano::test
