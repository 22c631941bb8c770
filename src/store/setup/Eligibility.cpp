/*
 * Answers eligibility questions by querying the main database: whether a person takes an active
 * type, whether a person may be given a type on a date, and whether any setting caps days below
 * 31. IsPersonEligible and the two MaxDays checks share the kTakingActiveTypes clause, which joins
 * settings, call types and people and adds kPersonCallTypeInForce. Each question only asks whether
 * a first row exists, through HasRow, so LIMIT 1 stops each query at its first match.
 */
#include "store/setup/Eligibility.h"

#include <string>

#include "store/setup/CallTypes.h"
#include "store/setup/People.h"
#include "store/DataStore.h"
#include "store/db/SqlDates.h"

namespace veltrano {

namespace {

// The setting rows in force of active people taking active call types, with `condition` added.
const std::string kTakingActiveTypes =
    "FROM CallType_People AS CP JOIN CallTypeData AS C ON C.CTID = CP.CTID "
    "JOIN PeopleData AS P ON P.PersonID = CP.PersonID "
    "WHERE C.CWActive = 1 AND P.PActive = 1 AND CP.ActivePCT = 1 AND " +
    std::string(kPersonCallTypeInForce);

// Steps once and returns true on a row, false when done; a step error passes through. On true the
// statement stays on that row, so its columns can still be read, as GetEligibility does.
Result<bool> HasRow(Statement& st) {
    auto r = st.step();
    if (!r) return r.error();
    return *r == Step::Row;
}

}  // namespace

Result<bool> IsPersonEligible(DataStore& ds, int personId, int key, std::string_view mode) {
    const bool anyNightType = mode == "I" && key == 0;
    std::string condition;
    if (anyNightType) {
        condition = " AND C.CWCall = 1";
    } else if (mode == "I") {
        condition = " AND CP.CTID = ?2";
    } else if (mode == "G") {
        condition = " AND C.\"Group\" = ?2";
    } else {
        return false;
    }
    auto st = ds.dbMain.prepare(std::string("SELECT 1 ") + kTakingActiveTypes + " AND P.PersonID = ?1" + condition +
                                " LIMIT 1");
    st.bind(1, personId);
    if (!anyNightType) st.bind(2, key);
    return HasRow(st);
}

Result<int> GetEligibility(DataStore& ds, int personId, int ctid, int dayClass, int filter, const Ymd& date) {
    const std::string day = FormatSqlDate(date);

    // A temporary person is present only within one of the person's own date ranges.
    auto person = ds.dbMain.prepare(
        "SELECT 1 FROM PeopleData AS P WHERE P.PersonID = ?1 AND (IFNULL(P.\"Temporary\", '') <> ?3 OR EXISTS "
        "(SELECT 1 FROM TemporaryPeopleDates AS T WHERE T.PersonID = P.PersonID "
        "AND date(T.StartDate) <= ?2 AND date(T.EndDate) >= ?2)) LIMIT 1");
    // ?3 is bound to "Y": a person whose Temporary is not Y (NULL read as empty) passes at once;
    // one with Y passes only when one of their TemporaryPeopleDates ranges covers the day,
    // compared as SQL dates.
    auto present = HasRow(person.bind(1, personId).bind(2, day).bind(3, "Y"));
    if (!present) return present.error();
    if (!*present) return 0;

    // The day columns stand in day-class order: 0 holiday, 1 Sunday .. 7 Saturday.
    std::string sql =
        "SELECT AcHol, AcSun, AcMon, AcTue, AcWed, AcThu, AcFri, AcSat FROM CallTypeData AS C "
        "WHERE C.CTID = ?1 AND C.CWActive = 1 AND (C.TimeLimited = 0 OR (C.TimeLimited = 1 AND EXISTS "
        "(SELECT 1 FROM CallTypeDates AS D WHERE D.CTID = C.CTID AND date(D.StartDate) <= ?2 "
        "AND date(D.EndDate) >= ?2)))";
    // filterValue is the wanted CWCall or Subset value: 1 for night types and subsets, 0 for day
    // work. kAnyType and any unknown filter add no condition and bind no ?3.
    int filterValue = 1;
    switch (filter) {
        case kNightTypes:
            sql += " AND C.CWCall = ?3";
            break;
        case kDayWorkTypes:
            sql += " AND C.CWCall = ?3";
            filterValue = 0;
            break;
        case kSubsetTypes:
            sql += " AND C.Subset = ?3";
            break;
        default:
            break;
    }
    auto type = ds.dbMain.prepare(sql + " ORDER BY rowid LIMIT 1");
    type.bind(1, ctid).bind(2, day);
    if (filter == kNightTypes || filter == kDayWorkTypes || filter == kSubsetTypes) type.bind(3, filterValue);
    auto needed = HasRow(type);
    if (!needed) return needed.error();
    if (!*needed) return 0;
    // The row found by HasRow is still current, so column dayClass is that day's Ac field
    // (dayClass 3 reads AcTue). A zero there means the type is not needed that day.
    if (dayClass >= 0 && dayClass <= 7 && type.int32(dayClass) == 0) return 0;

    auto setting = ds.dbMain.prepare(
        "SELECT ActivePCT FROM CallType_People WHERE CTID = ?1 AND PersonID = ?2 ORDER BY rowid LIMIT 1");
    auto has = HasRow(setting.bind(1, ctid).bind(2, personId));
    if (!has) return has.error();
    // With no setting row the result is 0; otherwise it is the first stored ActivePCT, whatever
    // its value.
    return *has ? setting.int32(0) : 0;
}

Result<bool> HasMaxDaysLimit(DataStore& ds) {
    // The reload sets nCallTypeCount and the identifier lists as a side effect; the query below
    // does not read them.
    VELTRANO_TRY(LoadCallTypeList(ds));
    auto st = ds.dbMain.prepare(std::string("SELECT 1 ") + kTakingActiveTypes +
                                " AND CP.MaxDaysPCT > 0 AND CP.MaxDaysPCT < ?1 LIMIT 1");
    // The bound 31 is exclusive and MaxDaysPCT 0 is left out here, while HasMaxDaysBelow31 counts
    // it.
    return HasRow(st.bind(1, 31));
}

Result<bool> HasMaxDaysBelow31(DataStore& ds) {
    auto st = ds.dbMain.prepare(std::string("SELECT 1 ") + kTakingActiveTypes + " AND CP.MaxDaysPCT < ?1 LIMIT 1");
    return HasRow(st.bind(1, 31));
}

}  // namespace veltrano
