#pragma once
// The database reads the listings share: the people of a month's statistics, the stored
// assignments of a range of days and the request log's entries in force.

#include <optional>
#include <string>
#include <vector>

#include "common/BoundedArray.h"
#include "common/Result.h"
#include "common/SerialDate.h"

namespace veltrano {

struct DataStore;

namespace listing_queries {

struct NamedPerson {
    std::string name;
    int id = 0;
};

// Everyone with monthly statistics (DataValid 1 or 2) in month `month` of `year` or, when given,
// in the second month too: each person once, by name, then PersonID.
Result<std::vector<NamedPerson>> PeopleWithMonthStatistics(DataStore& store, int year, int month,
                                                           std::optional<Ymd> alsoMonth = std::nullopt);

struct Assignment {
    Ymd date;
    int ctid = 0;
    std::string ctName;
    bool night = false;  // CWCall 1
    int personId = 0;
    std::string person;
};

// The orders the listings read assignments in; each ends with the rows' stored order.
enum class AssignmentOrder {
    ByDatePersonSubset,  // date, person's name, PersonID, then ordinary types before subset types
    ByCalendar,          // calendar number, line, date, person's name, PersonID
};

// The current and Old Era assignments (DataValid >= 1) from `first` to `last`, of one person when
// `personId` is given, of stored people and call types only. ByCalendar first gives every call
// type its calendar format.
Result<std::vector<Assignment>> LoadAssignments(DataStore& store, const Ymd& first, const Ymd& last,
                                                AssignmentOrder order, std::optional<int> personId = std::nullopt);

struct RequestInForce {
    Ymd date;
    int personId = 0;
    int code = 0;  // characters 1-4 of the cell; 0 for blanks
};

// The log's entries in force from `first` to `last`, in date, then PersonID order: of one person
// when `personId` is given, of the people with PActive 1 when `activeOnly`.
Result<std::vector<RequestInForce>> LoadRequestsInForce(DataStore& store, const Ymd& first, const Ymd& last,
                                                        std::optional<int> personId = std::nullopt,
                                                        bool activeOnly = false);

// The name of request kind `code` from `names` when the code is a request (1 to count - 1), else
// empty: the last kind and anything outside the table show nothing.
std::string RequestKindName(const Array1<std::string>& names, int count, int code);

// Adds `name` to a cell of names joined by "/", isolated when written right to left (IsolatedNameUtf8).
void JoinName(std::string& cell, const std::string& name);

}  // namespace listing_queries
}  // namespace veltrano
