/*
 * Follows request links: when the cursor person holds a slot whose call type and weekday match a
 * link naming that person, the linked slot some days away is tested and then either queued as a
 * follow-up or reported as a failed request link. RequestLinkExaminer fills
 * s.commits.nRequestLinkQueue, and queued slots are examined for links of their own.
 * ProcessLinkQueue then commits each entry in forced mode, so the two calls run in that order with
 * nothing emptying the queue between them. AssignWithLinkChain commits a placement and does this
 * for every day of its chain. RecordSpecialLink keeps hits that ApplyPendingRequestLinks replays
 * later.
 */
#include "engine/assign/RequestLinks.h"

#include <array>
#include <string>
#include <vector>

#include "common/AssignedCode.h"
#include "common/NumberText.h"
#include "engine/LogNames.h"
#include "engine/assign/CountedLists.h"
#include "engine/assign/DayDemand.h"
#include "engine/assign/DayRanges.h"
#include "engine/assign/LinkChain.h"
#include "engine/assign/LookAhead.h"
#include "engine/assign/Placement.h"
#include "engine/assign/RuleViolations.h"
#include "store/setup/RequestLinks.h"

namespace veltrano {
namespace {

// Why a request link could not be served; the text follows the person's name.
enum Reason {
    // kNoReason ends a link without a report; every other value is reported with the suffix
    // ReasonText gives it.
    kNoReason = 0,
    kAssignmentFilled = 1,
    kNotAvailable = 2,
    kNeededElsewhere = 3,
    kCannotFillSubset = 4,
    kViolatesSubsetSpacing = 5,
    kRequestNoCall = 6,
    kNotActiveForCallType = 7,
    kMaximumDaysExceeded = 8,
};

// Returns the suffix that follows the person's name in the report, starting with a comma; any
// other value, kNoReason included, gives an empty suffix.
const char* ReasonText(int reason) {
    switch (reason) {
        case kAssignmentFilled:
            return ", assignment filled";
        case kNotAvailable:
            return ", not available";
        case kNeededElsewhere:
            return ", needed elsewhwere";
        case kCannotFillSubset:
            return ", can not fill subset";
        case kViolatesSubsetSpacing:
            return ", violates subset spacing";
        case kRequestNoCall:
            return ", request no call";
        case kNotActiveForCallType:
            return ", not active for call type";
        case kMaximumDaysExceeded:
            return ", maximum days exceeded";
        default:
            return "";
    }
}

// Scans the link-people list, field 0 being the link id and field 1 the person id; a person listed
// twice for a link changes nothing.
bool LinkConcernsPerson(const DataStore& store, int linkId, int personId) {
    const auto& people = store.nSpecialLinkPeople;
    for (int j = 1; j <= ListCount(people); ++j)
        if (people(0, j) == linkId && people(1, j) == personId) return true;
    return false;
}

// Examines the request links reachable from the cursor slot for the person p, captured at
// construction, and queues the follow-ups that pass every test; the day and type cursors it moves
// are restored.
class RequestLinkExaminer {
public:
    explicit RequestLinkExaminer(MonthSession& s)
        : s(s), m(s.model), r(s.run), store(s.store), queue(s.commits.nRequestLinkQueue), p(s.run.nCurPerson) {}

    void run() {
        // Emptying here drops any entry of an earlier call not yet committed; an entry's fields 1
        // to 5 are the reference type, source day, linked type, target day and the target cell as
        // found.
        EmptyList(queue, Bounds{0, 5});
        const int b = r.nCurDay;
        const int c = r.nCurCallType;
        // A slot under subset control (status above 0) starts no request links.
        if (cube(b, m.slot(kSlotSubsetStatus), c) > 0) return;

        // The first pass examines the cursor slot. Each later pass examines the entries from one
        // past the mark up to the count at the pass's start, the mark being the count read before
        // each examination: entries appended by an earlier entry of a pass are committed but not
        // examined for links of their own.
        int mark = ListCount(queue);
        examine(b, c);
        // Ends once a pass appends nothing; because apply skips any slot already queued, each slot
        // is queued at most once and the passes run out.
        while (true) {
            const int from = mark + 1;
            const int to = ListCount(queue);
            if (from > to) break;
            for (int k = from; k <= to; ++k) {
                mark = ListCount(queue);
                examine(queue(4, k), queue(3, k));
            }
        }
    }

private:
    int& cube(int day, int slot, int k) { return m.nScheduleCube(day, slot, k); }
    // Maps a call type id to its model index; an id outside the map's bounds gives 0, which
    // examine treats as a type that is not active.
    int typeIndex(int ctid) const { return m.nCallTypeIndexById.inBounds(ctid) ? m.nCallTypeIndexById(ctid) : 0; }

    void examine(int b, int ref) {
        const auto& links = store.nSpecialLinksBoth;
        // R is the call type's id and P the person's id, both read from the cube's header day,
        // because the link lists hold ids rather than indexes.
        const int R = cube(kHeaderIdDay, kSlotNeeded, ref);
        const int W = cube(b, m.slot(kSlotWeekday), ref);
        const int P = cube(kHeaderIdDay, p, ref);
        for (int i = 1; i <= ListCount(links); ++i) {
            if (links(LinkField::kReferenceCallID, i) != R || links(LinkField::kReferenceCallDayOfWeek, i) != W)
                continue;
            if (!LinkConcernsPerson(store, links(LinkField::kLinkID, i), P)) continue;
            // The link vector is a day offset: a vector of 2 from day 10 targets day 12; a target
            // outside the window is dropped silently by apply.
            const int t = b + links(LinkField::kLinkVector, i);
            const int F = typeIndex(links(LinkField::kLinkedCallID, i));
            if (F == 0) continue;  // linked to a type that is not active: nothing to follow
            const int reason = apply(i, b, ref, t, F);
            if (reason != kNoReason) report(t, F, reason);
        }
    }

    // A condition of -1 requires a day that is not a holiday, 1 a holiday, and any other value
    // accepts both.
    static bool HolidayConditionHolds(int condition, int holiday) {
        if (condition == -1) return holiday != 1;
        if (condition == 1) return holiday == 1;
        return true;
    }

    // The tests of one link in order; a failed test ends the link, silently (kNoReason) unless
    // it names a reason. All passed: the follow-up is queued.
    int apply(int i, int b, int ref, int t, int F) {
        const auto& links = store.nSpecialLinksBoth;
        const int linkedId = links(LinkField::kLinkedCallID, i);
        const int holidaySlot = m.slot(kSlotHoliday);
        if (t < kFirstModelDay || t > m.lastWindowDay()) return kNoReason;
        if (!HolidayConditionHolds(links(LinkField::kSourceLinkHoliday, i), cube(b, holidaySlot, ref)))
            return kNoReason;
        if (!HolidayConditionHolds(links(LinkField::kDestinationLinkHoliday, i), cube(t, holidaySlot, F)))
            return kNoReason;
        // A slot already in the queue, as source or target of an entry, is skipped silently, so
        // two links never queue the same follow-up.
        for (int k = 1; k <= ListCount(queue); ++k) {
            if ((queue(2, k) == t && queue(1, k) == F) || (queue(4, k) == t && queue(3, k) == F)) return kNoReason;
        }
        // A slot the person already holds is still queued when it needs people; the forced commit
        // then leaves it untouched.
        const bool holds = cube(t, p, F) == AssignedCode(linkedId);
        // When nobody more is needed, the link is silent if the person holds the slot, otherwise
        // others filled it.
        if (cube(t, kSlotNeeded, F) <= 0) return holds ? kNoReason : kAssignmentFilled;
        if (cube(t, m.slot(kSlotSubsetStatus), F) != 0) return kNoReason;
        // The cell tells why the person is unavailable: a free cell (below the no-assignment mark)
        // means availability was withdrawn, the outside-dates and inactive marks have their own
        // reasons, any other mark gives not available.
        if (m.bAvailCube(t, p, F) == 0) {
            const int x = cube(t, p, F);
            if (x < s.tables.nMarkNoAssignment) return kNeededElsewhere;
            if (x == s.tables.nMarkOutsideDates) return kNotActiveForCallType;
            if (x == s.tables.nMarkInactive) return kMaximumDaysExceeded;
            return kNotAvailable;
        }
        // Pruning runs only when nDifficulty is above 0; otherwise the person, available just
        // above, stays available and this test never refuses.
        if (pruneFollowUp(t, F)) return kNeededElsewhere;
        if (m.bSubsetsInUse) {
            if (const int reason = judgeByLookAhead(t, F); reason != kNoReason) return reason;
        }
        // Only a person not already holding the slot is refused for a filled cell or a request;
        // the not-same-night mark gives the same reason as the request mark.
        if (!holds) {
            int reason = kNoReason;
            if (cube(t, p, F) >= s.tables.nMarkNoAssignment) reason = kAssignmentFilled;
            if (r.bRequestMark(t, p, F) != 0) reason = kRequestNoCall;
            if (r.bNotSameNightMark(t, p, F) != 0) reason = kRequestNoCall;
            if (reason != kNoReason) return reason;
        }
        AppendEntry(queue, 1, {ref, b, F, t, cube(t, p, F)});
        return kNoReason;
    }

    // Prunes the follow-up's demand (over its chain in day-and-night mode) as a placement of the
    // follow-up would; returns whether the person was withdrawn from it. What the pruning
    // withdrew stays withdrawn.
    bool pruneFollowUp(int t, int F) {
        // The cursors move to the follow-up because WalkLinkChain and the pruning read them; they
        // are restored before returning.
        const int day = r.nCurDay;
        const int type = r.nCurCallType;
        r.nCurDay = t;
        r.nCurCallType = F;
        WalkLinkChain(s);
        std::vector<int> chain;
        const int back = m.nChainBack;
        // Copies the chain out of the shared buffer, which the pruning may overwrite; with
        // nChainBack 1 and nChainForward 1 it holds three types, for days t-1, t and t+1.
        for (int j = -back; j <= m.nChainForward; ++j) chain.push_back(m.nLinkChain[j]);
        s.ResetLookAheadDone();
        if (r.nDifficulty > 0) {
            if (s.store.generalSettings.nDayAndNight == 0) {
                pruneAt(t, F);
            } else {
                // Day-and-night mode prunes each day of the follow-up's chain with its chained
                // type, then puts the cursors back on the follow-up.
                for (int j = -back; j < static_cast<int>(chain.size()) - back; ++j) {
                    pruneAt(t + j, chain[static_cast<std::size_t>(j + back)]);
                    r.nCurDay = t;
                    r.nCurCallType = F;
                }
            }
        }
        // Withdrawn means only that pruning cleared the person for the follow-up itself, not for
        // other days of its chain.
        const bool withdrawn = m.bAvailCube(t, p, F) == 0;
        r.nCurDay = day;
        r.nCurCallType = type;
        return withdrawn;
    }

    // The look-ahead of the follow-up slot, prepared as for a slot about to be filled (the marks
    // of the pruning just done stay); the look-ahead list of the slot being filled is kept. With
    // fewer than two people free for the follow-up the look-ahead has nobody to weigh and judges
    // nothing: the person is not refused for it.
    int judgeByLookAhead(int t, int F) {
        int free = 0;
        for (int j = 1; j <= m.NP; ++j)
            if (m.bAvailCube(t, j, F) != 0) ++free;
        if (free < 2) return kNoReason;
        auto& la = s.lookAhead;
        la.bLookAheadForced = false;
        la.bLookAheadFound = false;
        // Each per-person flag array is sized 0 to NP and zeroed, so FlagPeopleNeededElsewhere
        // fills them afresh.
        const std::array<Bounds, 1> people{Bounds{0, m.NP}};
        la.bLookAheadForcedPeople.redim(people, 0);
        la.bLookAheadKeepPeople.redim(people, 0);
        la.bLookAheadCandidates.redim(people, 0);
        // The slot list of the placement in progress is copied here and put back at the end, so
        // the follow-up's look-ahead starts from an empty list.
        const Array2<int> keptSlots = r.nLookAheadSlots;
        EmptyList(r.nLookAheadSlots, Bounds{0, 1});
        const int day = r.nCurDay;
        const int type = r.nCurCallType;
        r.nCurDay = t;
        r.nCurCallType = F;
        FlagPeopleNeededElsewhere(s);
        int reason = kNoReason;
        // The tests are ranked: a person kept for another slot is reported as needed elsewhere
        // even if the later tests would also fail.
        if (la.bLookAheadKeepPeople(p) != 0)
            reason = kNeededElsewhere;
        else if (la.bLookAheadForced && la.bLookAheadForcedPeople(p) == 0)
            reason = kCannotFillSubset;
        else if (la.bLookAheadCandidates(p) == 0)
            reason = kViolatesSubsetSpacing;
        r.nCurDay = day;
        r.nCurCallType = type;
        r.nLookAheadSlots = keptSlots;
        return reason;
    }

    void pruneAt(int day, int type) {
        r.nCurDay = day;
        r.nCurCallType = type;
        PruneCandidatesForDayDemand(s);
        auto& done = s.lookAhead.bLookAheadDone;
        // Marks the slot as pruned in the look-ahead's done table only when the day and type lie
        // inside its bounds.
        if (done.inBounds(day, type)) done(day, type) = 1;
    }

    void report(int t, int F, int reason) {
        const std::string text = std::string("Rule violation - ") + "Failed request link to  " + "    " +
                                 "Day = " + PlainNum(t) + ", assignment = " + LogCallTypeName(store, F) + ",  " +
                                 LogPersonName(store, p) + ReasonText(reason);
        ReportRuleViolation(s, text, InSchedulingRange(s, t));
    }

    MonthSession& s;
    MonthSession::Model& m;
    MonthSession::RunState& r;
    const DataStore& store;
    Array2<int>& queue;
    const int p;
};

}  // namespace

void ApplyRequestLinks(MonthSession& s) {
    RequestLinkExaminer(s).run();
}

// Commits the queue left by the last ApplyRequestLinks in forced mode for the cursor person, in
// queue order; the count is read once, so entries added while committing are not committed here.
void ProcessLinkQueue(MonthSession& s) {
    auto& r = s.run;
    const int day = r.nCurDay;
    const int type = r.nCurCallType;
    const auto& queue = s.commits.nRequestLinkQueue;
    const int count = ListCount(queue);
    for (int k = 1; k <= count; ++k) {
        r.nCurDay = queue(4, k);
        r.nCurCallType = queue(3, k);
        CommitAssignment(s, kCommitForced);
    }
    r.nCurDay = day;
    r.nCurCallType = type;
}

void AssignWithLinkChain(MonthSession& s, int mode) {
    auto& r = s.run;
    auto& m = s.model;
    const int D = r.nCurDay;
    const int C = r.nCurCallType;
    CommitAssignment(s, mode);
    m.bSuppressSpacingLog = false;
    // The request links and their commits walk other chains through the shared buffer: keep ours.
    WalkLinkChain(s);
    const int back = m.nChainBack;
    std::vector<int> chain;
    for (int j = -back; j <= m.nChainForward; ++j) chain.push_back(m.nLinkChain[j]);
    // Each chain day runs its request links and commits them before the next day, because
    // ApplyRequestLinks empties the queue it fills.
    for (int j = -back; j < static_cast<int>(chain.size()) - back; ++j) {
        r.nCurDay = D + j;
        r.nCurCallType = chain[static_cast<std::size_t>(j + back)];
        ApplyRequestLinks(s);
        ProcessLinkQueue(s);
    }
    r.nCurDay = D;
    r.nCurCallType = C;
}

void RecordSpecialLink(MonthSession& s) {
    // No hits are recorded in edit mode (nEditMode 1).
    if (s.nEditMode == 1) return;
    const auto& m = s.model;
    const int d = s.run.nCurDay;
    const int c = s.run.nCurCallType;
    const int p = s.run.nCurPerson;
    const int R = m.nScheduleCube(kHeaderIdDay, kSlotNeeded, c);
    // Only a cell holding the type's assigned code records hits; a reservation or mark there
    // records nothing.
    if (m.nScheduleCube(d, p, c) != AssignedCode(R)) return;
    const int W = m.nScheduleCube(d, m.slot(kSlotWeekday), c);
    const int P = m.nScheduleCube(kHeaderIdDay, p, c);
    const auto& links = s.store.nSpecialLinksBoth;
    for (int i = 1; i <= ListCount(links); ++i) {
        if (links(LinkField::kReferenceCallID, i) != R || links(LinkField::kReferenceCallDayOfWeek, i) != W) continue;
        const int linkId = links(LinkField::kLinkID, i);
        // A hit keeps the link id, day, person and type in fields 0 to 3 for
        // ApplyPendingRequestLinks to replay.
        if (LinkConcernsPerson(s.store, linkId, P)) AppendEntry(s.run.nSpecialLinkHits, 0, {linkId, d, p, c});
    }
}

void ApplyPendingRequestLinks(MonthSession& s) {
    auto& r = s.run;
    const int day = r.nCurDay;
    const int type = r.nCurCallType;
    const int count = ListCount(r.nSpecialLinkHits);
    for (int k = 1; k <= count; ++k) {
        // The list is re-read each time round; with the count read once, hits added during the
        // replay wait for a later call.
        const auto& hits = r.nSpecialLinkHits;
        r.nCurDay = hits(1, k);
        r.nCurCallType = hits(3, k);
        r.nCurPerson = hits(2, k);
        const int c = r.nCurCallType;
        // A hit whose cell no longer holds the assignment is skipped, so a placement undone since
        // it was recorded starts no links.
        if (s.model.nScheduleCube(r.nCurDay, r.nCurPerson, c) !=
            AssignedCode(s.model.nScheduleCube(kHeaderIdDay, kSlotNeeded, c)))
            continue;
        ApplyRequestLinks(s);
        ProcessLinkQueue(s);
    }
    r.nCurDay = day;
    r.nCurCallType = type;
}

}  // namespace veltrano
