#pragma once
// The two resumable searches of the always/never window: through every person, call type and day
// for a rule that is not Normal, and through every pair of people for a pair kept apart. Each
// stops at the first hit and says where the next click goes on; a walk that ends, or a hit on the
// last place, completes the search and the next click starts from the beginning again.

#include <functional>
#include <optional>

#include "common/Result.h"

namespace veltrano {

// A place of the rule search: positions in the people and call type lists (from 0) and the day
// class 0 (holidays) .. 7 (Saturday).
struct RuleCell {
    int person = 0;
    int callType = 0;
    int day = 0;
    bool operator==(const RuleCell&) const = default;
};

struct RuleSearchResult {
    std::optional<RuleCell> hit;
    int action = 0;         // the hit's action, 1..3
    RuleCell next;          // where the next search starts
    bool complete = false;  // nothing more to find from here: next is the first cell again
};

// The action (0 Normal) of the rule of one cell; an error ends the search.
using RuleActionAt = std::function<Result<int>(const RuleCell&)>;

// Walks people from start.person to people - 1, within the first person call types from
// start.callType and within the first call type days from start.day, the rest from 0, reading each
// cell until one's action is not 0. Errors: the first error of actionAt.
Result<RuleSearchResult> FindNonNormalRule(RuleCell start, int people, int callTypes, const RuleActionAt& actionAt);

// A place of the pair search: two positions in the active people list, from 1, first < second.
struct PairPosition {
    int first = 1;
    int second = 2;
    bool operator==(const PairPosition&) const = default;
};

struct PairSearchResult {
    std::optional<PairPosition> hit;
    int kind = 0;           // the hit's kind, 1 or 2
    PairPosition next;      // where the next search starts
    bool complete = false;  // nothing more to find from here: next is (1, 2) again
};

// The kind of a pair of positions (0 may be together); an error ends the search.
using PairKindAt = std::function<Result<int>(const PairPosition&)>;

// Walks the pairs (i, j), i from start.first to people - 1 and j from start.second (for the first
// i, then i + 1) to people, until one's kind is above 0: each unordered pair once, in list order.
// Errors: the first error of kindAt.
Result<PairSearchResult> FindKeptApartPair(PairPosition start, int people, const PairKindAt& kindAt);

}  // namespace veltrano
