#pragma once
// Rules that tie people and call types together: always/never rules of one person, call type and
// day class (AlwaysOrNeverAssign); pairs of people kept apart (NotSameNight, NotSameDayOrNight);
// and which day-work and night-call types one person may take on the same day
// (CompatibleCallTypes). The pair and compatibility matrices live in DataStore.

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "common/Result.h"

namespace veltrano {

struct DataStore;

// The rule of (person, call type, day class 0 holidays / 1..7 Sunday..Saturday) as text: the
// rule digit 1..3 followed by its occurrence words ("2First Third "), or "0" when there is none.
Result<std::string> GetAlwaysNeverRule(DataStore& store, int personId, int ctid, int dayClass);

// Every stored always/never rule at once, for work that reads the rule of each person, call type
// and day class: rule() gives what GetAlwaysNeverRule gives for the key, without a query each.
class AlwaysNeverRules {
public:
    std::string rule(int personId, int ctid, int dayClass) const;

private:
    friend Result<AlwaysNeverRules> LoadAlwaysNeverRules(DataStore& store);
    std::map<std::tuple<int, int, int>, std::string> m_rules;
};
Result<AlwaysNeverRules> LoadAlwaysNeverRules(DataStore& store);

// Stores rule 1..3 with its occurrence words for the key, replacing the key's rule; rule 0
// removes it.
Status SaveAlwaysNeverRule(DataStore& store, int personId, int ctid, int dayClass, int rule,
                           std::string_view occurrence);

// The relation of two people, in either order: 0 none, 1 not the same night, 2 not the same day
// or night (2 wins when both tables hold the pair).
Result<int> GetNotTogetherKind(DataStore& store, int personA, int personB);

// Makes the stored relation of the two people `kind`: 1 or 2 keeps the pair in that table only,
// any other value removes it from both.
Status SaveNotTogetherKind(DataStore& store, int personA, int personB, int kind);

// The person's partner in NotSameDayOrNight, or 0 when there is none.
Result<int> GetNotSameDayOrNightPartner(DataStore& store, int personId);

// Reloads the all-people lists (LoadAllPeople, which sets nPeopleCount), then fills bNotSameNight
// and bNotSameDayOrNight, both (0..nPeopleCount)², from the stored pairs in both orders. A pair
// naming a PersonID outside 1..nPeopleCount has no element and is skipped.
Status LoadNotTogetherMatrices(DataStore& store);

// Reloads the call-type list and nNightFlags (which set nCallTypeCount), then fills bCompatible,
// (0..nCallTypeCount)²: a day-work and a night-call type are compatible unless their stored row
// holds another value than 1; two types of the same kind never are.
Status LoadCompatibleCallTypes(DataStore& store);

// Writes the elements (1..n, 1..n) of bCompatible over the stored rows in (DAYCTID, NIGHTCTID)
// order, adding rows once they run out; later rows keep their content. Fails when n exceeds the
// matrix.
Status SaveCompatibleCallTypes(DataStore& store, int n);

}  // namespace veltrano
