/*
 * Turns request entries in force into the texts and counts of the request-date and tabulation
 * windows. BuildYearRequestDays walks one person's entries of a year and appends each month's days
 * of one kind to that month's text, opening and closing runs of consecutive days as it goes.
 * CountRequestDays sizes and zeroes the count table and maps PersonIDs to rows. It then reads who
 * took part in each scheduled month, and finally tallies each entry in force into its person's row
 * and its kind's column.
 */
#include "reports/listings/RequestDays.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "common/SerialDate.h"
#include "reports/listings/ListingQueries.h"
#include "store/DataStore.h"
#include "store/db/Db.h"
#include "store/db/SqlDates.h"

namespace veltrano {

using listing_queries::LoadRequestsInForce;
using listing_queries::RequestInForce;

Status BuildYearRequestDays(DataStore& store, std::array<std::string, 12>& sDayLists, int year, int PersonID,
                            int nKindCode) {
    auto requests = LoadRequestsInForce(store, Ymd{year, 1, 1}, Ymd{year, 12, 31}, PersonID);
    if (!requests) return requests.error();
    std::array<int, 12> lastDay{};  // the last day written, 0 = none yet
    std::array<bool, 12> runOpen{};  // its "-" written, its last day still to come
    // Run state is kept per month, and the logic relies on each month's days arriving in ascending
    // order. Example 3, 4, 5, 8: 3 writes "3"; 4 writes "-" and opens a run; 5 writes nothing; 8
    // closes the run with "5, 8", giving "3-5, 8".
    for (const RequestInForce& r : *requests) {
        if (r.code != nKindCode) continue;
        const auto m = static_cast<std::size_t>(r.date.month - 1);
        const int d = r.date.day;
        std::string& list = sDayLists[m];
        // lastDay 0 marks a month with nothing written yet, and days are 1 or more, so the two
        // never clash. Text already in the list is appended to without a separator.
        if (lastDay[m] == 0) {
            list += std::to_string(d);
        } else if (d == lastDay[m] + 1) {
            if (!runOpen[m]) list += "-";
            runOpen[m] = true;
        } else if (runOpen[m]) {
            list += std::to_string(lastDay[m]) + ", " + std::to_string(d);
            runOpen[m] = false;
        } else {
            list += ", " + std::to_string(d);
        }
        lastDay[m] = d;
    }
    // A run still open at the end of the year lacks its last day; days 30, 31 end here as "30-31".
    for (std::size_t m = 0; m < 12; ++m)
        if (runOpen[m]) sDayLists[m] += std::to_string(lastDay[m]);
    return Ok();
}

Status CountRequestDays(DataStore& store, bool bMonthScope, bool bAllPeople, int nMonthFilter, int year, int month,
                        Array2<int>& nCounts) {
    const Array1<int>& ids = bAllPeople ? store.nPersonIDs : store.nActivePersonIDs;
    const int n = std::max(0, bAllPeople ? store.nPeopleCount : store.nActivePeopleCount);
    // Recreated before any early return, so every outcome leaves a table of the right shape.
    nCounts.redim({Bounds{0, n}, Bounds{0, kTookPartColumn}}, 0);
    // Row of each PersonID; anyone else, a deleted person or an id past the list, goes to row 0.
    std::map<int, int> rowOf;
    // Rows 1..n follow the loaded list; an id slot past the array's bounds gets no row, so that
    // person counts in row 0.
    for (int e = 1; e <= n; ++e)
        if (ids.inBounds(e)) rowOf.emplace(ids[e], e);
    auto rowFor = [&](int personId) {
        const auto it = rowOf.find(personId);
        return it == rowOf.end() ? 0 : it->second;
    };
    if (bMonthScope && (month < 1 || month > 12)) return Ok();  // no such period: nothing to count

    std::vector<int> months;
    if (bMonthScope)
        months.push_back(month);
    else
        for (int m = 1; m <= 12; ++m) months.push_back(m);

    std::array<bool, 13> scheduled{};
    std::set<std::pair<int, int>> tookPart;  // (PersonID, month)
    for (int m : months) {
        auto has = MonthHasSchedule(store.dbMain, year, m);
        if (!has) return has.error();
        scheduled[static_cast<std::size_t>(m)] = *has;
        if (!*has) continue;
        // DISTINCT makes each person count once per scheduled month in column 7, however many
        // MonthStat rows they have there.
        auto st = store.dbMain.prepare(
            "SELECT DISTINCT PersonID FROM MonthStat WHERE DataValid >= 1 AND Month = ?1 AND Year = ?2");
        st.bind(1, m).bind(2, year);
        VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) {
            const int personId = row.int32(0);
            tookPart.emplace(personId, m);
            ++nCounts(rowFor(personId), kTookPartColumn);
        }));
    }

    const Ymd first = bMonthScope ? Ymd{year, month, 1} : Ymd{year, 1, 1};
    const Ymd last = bMonthScope ? Ymd{year, month, DaysInMonth(year, month)} : Ymd{year, 12, 31};
    auto requests = LoadRequestsInForce(store, first, last, std::nullopt, !bAllPeople);
    if (!requests) return requests.error();
    for (const RequestInForce& r : *requests) {
        // A code outside 0..6 would land past the kind columns or in column 7.
        if (r.code < 0 || r.code >= kTookPartColumn) continue;  // no column of its own
        const int m = r.date.month;
        const bool monthScheduled = scheduled[static_cast<std::size_t>(m)];
        const bool passes = nMonthFilter == 1 ? monthScheduled : nMonthFilter == 2 ? !monthScheduled : nMonthFilter == 3;
        if (!passes) continue;
        // In a scheduled month an entry counts only when tookPart shows the person with valid
        // statistics that month; unscheduled months have no such check.
        if (monthScheduled && tookPart.count({r.personId, m}) == 0) continue;
        ++nCounts(rowFor(r.personId), r.code);
    }
    return Ok();
}

}  // namespace veltrano
