/*
 * Runs two resumable scans through callbacks: one over (person, call type, day) cells for a
 * nonzero action, and one over unordered pairs of people for a positive kind. Each scan returns
 * the first hit plus the place just after it, so the caller passes result.next back as the next
 * start. A failing callback ends the scan with its error.
 */
#include "screens/setup/RuleSearches.h"

namespace veltrano {

Result<RuleSearchResult> FindNonNormalRule(RuleCell start, int people, int callTypes, const RuleActionAt& actionAt) {
    RuleSearchResult result;
    RuleCell from = start;
    for (int p = from.person; p <= people - 1; ++p) {
        for (int c = from.callType; c <= callTypes - 1; ++c) {
            for (int d = from.day; d <= 7; ++d) {
                auto action = actionAt(RuleCell{p, c, d});
                if (!action) return action.error();
                if (*action == 0) continue;
                result.hit = RuleCell{p, c, d};
                result.action = *action;
                // The cell after the hit, carried over the day, call type and person.
                RuleCell next{p, c, d + 1};
                // With 3 people and 2 call types, a hit at (2, 1, 7) gives next (3, 0, 0), so the
                // search is complete and next resets to (0, 0, 0).
                if (next.day == 8) {
                    next.day = 0;
                    next.callType = c + 1;
                    if (next.callType == callTypes) {
                        next.callType = 0;
                        next.person = p + 1;
                    }
                }
                result.complete = next.person == people;
                result.next = result.complete ? RuleCell{} : next;
                return result;
            }
            from.day = 0;
        }
        from.callType = 0;
    }
    result.complete = true;
    return result;
}

Result<PairSearchResult> FindKeptApartPair(PairPosition start, int people, const PairKindAt& kindAt) {
    PairSearchResult result;
    int second = start.second;
    for (int i = start.first; i <= people - 1; ++i) {
        for (int j = second; j <= people; ++j) {
            auto kind = kindAt(PairPosition{i, j});
            if (!kind) return kind.error();
            if (*kind <= 0) continue;
            result.hit = PairPosition{i, j};
            result.kind = *kind;
            PairPosition next{i, j + 1};
            // With 4 people, a hit at (2, 4) resumes at (3, 4), and a hit at (3, 4), the last
            // pair, completes the search.
            if (j == people) next = PairPosition{i + 1, i + 2};
            result.complete = j == people && i + 1 == people;
            result.next = result.complete ? PairPosition{} : next;
            return result;
        }
        second = i + 2;
    }
    result.complete = true;
    return result;
}

}  // namespace veltrano
