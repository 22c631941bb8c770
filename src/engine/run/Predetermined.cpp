#include "engine/run/Predetermined.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/AssignedCode.h"
#include "engine/assign/Placement.h"
#include "engine/assign/RequestLinks.h"
#include "engine/model/CalendarStatusCodes.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/CallTypes.h"

namespace veltrano {
namespace {

constexpr int kFirstSubsetDay = -5;
constexpr int kSubsetDaysAfterMonth = 6;

class Predetermined {
public:
    Predetermined(MonthSession& s, int mode)
        : s(s), m(s.model), r(s.run), grid(mode == 1 ? s.store.sCheckEntryGrid : s.store.sEntryGrid), mode(mode),
          prevDays(s.store.monthGeometry.nDaysInPrevMonth), dayAndNight(s.store.generalSettings.nDayAndNight != 0),
          rescheduling(s.nMonthScheduleState == -1), editing(s.nEditMode == 1) {}

    Status run() {
        r.nSpecialLinkHits.redim({Bounds{0, 3}, Bounds{0, 0}}, 0);
        ApplyCalendarStatusCodes(s, mode);
        // A search worker runs on a copy of the store that already holds the list.
        if (!s.generate.databaseFacts) VELTRANO_TRY(LoadCallTypeList(s.store));
        mapCallTypes();

        r.bApplyingPredetermined = true;
        fixedAssignments();
        r.bApplyingPredetermined = false;
        if (!editing) {
            followUps();
            leadIns();
        }
        if (mode == 0) subsetCalls();
        ApplyPendingRequestLinks(s);
        return {};
    }

private:
    enum Part { kNight = RequestCell::kNightPart, kDay = RequestCell::kDayPart };

    int& cube(int day, int slot, int c) { return m.nScheduleCube(day, slot, c); }
    int& link(int day, int attribute, int c) { return cube(day, m.slot(attribute), c); }

    // Active call type index of the CTID, 0 when it is not an active type.
    int indexOf(int ctid) const {
        return ctid > 0 && m.nCallTypeIndexById.inBounds(ctid) ? m.nCallTypeIndexById(ctid) : 0;
    }
    // The CTID that the part of the person's cell on model day d fixes, 0 or less for none.
    int fixedCtid(int d, int p, Part part) const {
        const int day = d + prevDays;
        if (!grid.inBounds(day, p)) return 0;
        return CtidOfAssigned(RequestCell::PartValue(grid(day, p), part));
    }
    std::array<Part, 2> parts() const { return {kNight, kDay}; }
    bool reads(Part part) const { return part == kNight || dayAndNight; }

    void mapCallTypes() {
        auto& index = m.nCallTypeIndexById;
        index.redim({Bounds{0, std::max(s.store.nCallTypeCount, 0)}}, 0);
        for (int c = 1; c <= m.NCT; ++c) {
            const int id = cube(kHeaderIdDay, kSlotNeeded, c);
            if (id > 0 && index.inBounds(id)) index(id) = c;
        }
    }

    // `recorded`: the slot is an entry of the calendar (a fixed assignment or an added call),
    // written even on a day already past; a follow-up or lead-in is not, and a day already past
    // keeps what it holds.
    void commit(int d, int p, int c, bool recorded) {
        r.nCurDay = d;
        r.nCurPerson = p;
        r.nCurCallType = c;
        if (editing) {
            CommitAssignment(s, kCommitPlacement);
        } else {
            CommitAssignment(s, recorded ? kCommitRecorded : kCommitForced);
            RecordSpecialLink(s);
        }
    }

    // A rescheduled month's night call that continues, through its back link `back`, the same
    // person's night call of the day before: its spacing penalty is no violation.
    void commitRescheduled(int d, int p, int c, int back, bool checked, bool recorded) {
        r.bRepeatsPreviousNight = false;
        if (checked && rescheduling && back != 0 && d - 1 >= kFirstModelDay && cube(d - 1, m.slot(kSlotNight), back) == 1 &&
            cube(d - 1, p, back) == AssignedCode(cube(kHeaderIdDay, kSlotNeeded, back)))
            r.bRepeatsPreviousNight = true;
        commit(d, p, c, recorded);
        r.bRepeatsPreviousNight = false;
    }

    // Pass 1: each fixed assignment alone, both links cut so that its chain is not walked.
    void fixedAssignments() {
        for (int d = kFirstModelDay; d <= m.lastWindowDay(); ++d) {
            for (int p = 1; p <= m.NP; ++p) {
                for (Part part : parts()) {
                    if (!reads(part)) continue;
                    const int c = indexOf(fixedCtid(d, p, part));
                    if (c == 0) continue;
                    int& forward = link(d, kSlotLinkForward, c);
                    int& back = link(d, kSlotLinkBack, c);
                    const int savedForward = forward;
                    const int savedBack = back;
                    forward = 0;
                    back = 0;
                    commitRescheduled(d, p, c, savedBack, part == kNight, true);
                    forward = savedForward;
                    back = savedBack;
                }
            }
        }
    }

    // Pass 2: the slot linked after a fixed assignment the person holds, from the last day back;
    // its back link is cut so that the chain does not run back into the fixed day.
    void followUps() {
        for (int t = m.lastWindowDay(); t >= kFirstModelDay; --t) {
            if (t - 1 < kFirstModelDay) continue;
            for (int p = 1; p <= m.NP; ++p) {
                for (Part part : parts()) {
                    if (!reads(part)) continue;
                    const int f = fixedCtid(t - 1, p, part);
                    const int c = indexOf(f);
                    if (c == 0 || cube(t - 1, p, c) != AssignedCode(f)) continue;
                    const int next = link(t - 1, kSlotLinkForward, c);
                    if (next == 0) continue;
                    int& back = link(t, kSlotLinkBack, next);
                    const int savedBack = back;
                    back = 0;
                    commitRescheduled(t, p, next, savedBack, part == kNight, false);
                    back = savedBack;
                }
            }
        }
    }

    // Pass 3: the slot linked before a fixed assignment the person holds, from the first day on;
    // its forward link is cut so that the chain does not run on into the fixed day.
    void leadIns() {
        for (int t = kFirstModelDay; t <= m.lastWindowDay(); ++t) {
            if (t + 1 > m.lastWindowDay()) continue;
            for (int p = 1; p <= m.NP; ++p) {
                for (Part part : parts()) {
                    if (!reads(part)) continue;
                    const int f = fixedCtid(t + 1, p, part);
                    const int c = indexOf(f);
                    if (c == 0 || cube(t + 1, p, c) != AssignedCode(f)) continue;
                    const int previous = link(t + 1, kSlotLinkBack, c);
                    if (previous == 0) continue;
                    int& forward = link(t, kSlotLinkForward, previous);
                    const int savedForward = forward;
                    forward = 0;
                    commit(t, p, previous, false);
                    forward = savedForward;
                }
            }
        }
    }

    // The subset calls of the window, committed with their whole chains.
    void subsetCalls() {
        const auto& list = s.store.nSubsetCallList;
        if (!list.inBounds(4, 0)) return;
        for (int k = 1; k <= list(0, 0) && list.inBounds(4, k); ++k) {
            if (list(0, k) != 1) continue;
            const int d = list(2, k) - prevDays;
            const int c = indexOf(list(3, k));
            const int p = list(1, k);
            if (d < kFirstSubsetDay || d > m.ND + kSubsetDaysAfterMonth || c == 0 || p < 1 || p > m.NP) continue;
            commit(d, p, c, true);
        }
    }

    MonthSession& s;
    MonthSession::Model& m;
    MonthSession::RunState& r;
    const Array2<std::string>& grid;
    const int mode;
    const int prevDays;
    const bool dayAndNight;
    const bool rescheduling;
    const bool editing;
};

}  // namespace

Status ApplyPredeterminedAssignments(MonthSession& s, int mode) {
    return Predetermined(s, mode).run();
}

}  // namespace veltrano
