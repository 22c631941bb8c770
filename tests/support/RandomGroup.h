#pragma once
// Random groups for whole-month runs of the generator: a few people and call types with call-type
// links, request links, pairs kept apart, a subset type with its own Subsets row, vacations,
// "No assignment" and other request days, fixed assignments and, in some groups, separate day and
// night assignments with a pair of types that may not go together. The same seed and shape always give the same group, so
// a failing seed can be run again alone; what a seed builds must not change lightly, since the
// recorded schedules of the engine tests are built from fixed seeds.
//
// The group also answers the questions a checker of stored schedules asks (who takes what, which
// days a type works and needs how many, who is blocked on which day) from its own description,
// without the generator's model.

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/SerialDate.h"
#include "store/setup/CallTypes.h"
#include "support/GroupBuilder.h"

namespace veltrano::test {

// What a seed may vary; a field left at -1 is drawn from the seed.
struct RandomGroupShape {
    int people = -1;       // 3..7
    int dayAndNight = -1;  // 1 separate day and night assignments
    int subset = -1;       // 1 a subset type (OFFICE) of CLINIC
};

struct RandomGroup {
    std::uint32_t seed = 0;
    int year = 0;
    int month = 0;
    bool dayAndNight = false;

    std::vector<CallTypeRow> callTypes;  // active ones first, then an inactive one
    std::vector<GroupPerson> people;
    std::vector<Ymd> holidays;
    struct Request {
        int personId;
        Ymd date;
        std::string cell;  // twelve characters
    };
    std::vector<Request> requests;
    std::vector<std::array<int, 3>> subsets;        // (subset CTID, set CTID or 0, option)
    std::vector<std::pair<int, int>> apartAllDay;   // NotSameDayOrNight PersonIDs
    std::vector<std::pair<int, int>> apartNight;    // NotSameNight PersonIDs
    // (day-work CTID, night CTID) never held together on one day; with separate day and night
    // assignments every other pair of a day-work and a night type may be.
    std::vector<std::pair<int, int>> incompatible;
    std::vector<std::string> sql;                   // request links and the rows above, as written

    // Writes the group into the builder (call types, people, holidays, requests, subsets, rules).
    void writeTo(GroupBuilder& b) const;
    // One line naming the seed and the group's parts, for failure messages.
    std::string describe() const;

    const CallTypeRow* callType(int ctid) const;
    const GroupPerson* person(int id) const;
    bool takes(int personId, int ctid) const;
    bool isSubset(int ctid) const;
    bool isNight(int ctid) const;
    // Whether the type works on that date (its holiday flag on a holiday, else its weekday flag).
    bool works(int ctid, const Ymd& date) const;
    // The request kind code the person's cell holds on that date, 0 for none.
    int requestKind(int personId, const Ymd& date) const;
    // Whether the person's request of that date keeps him from the type: "No assignment",
    // "Not available" and "Vacation" from every type; with separate day and night assignments
    // "Not available night" from night calls and "Not available day" from day work.
    bool blocked(int personId, int ctid, const Ymd& date) const;
    // The fixed assignments of the request log: (date, PersonID, CTID).
    std::vector<std::array<int, 5>> fixedAssignments() const;  // year, month, day, person, ctid
};

RandomGroup MakeRandomGroup(std::uint32_t seed, int year, int month, RandomGroupShape shape = {});

}  // namespace veltrano::test
