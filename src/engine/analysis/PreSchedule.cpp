/*
 * Counts each day's available people against the minimum still to fill, then runs the pre-schedule
 * demand check and a subset test. AnalysePreSchedule works inside an AnalysisScope, so the
 * caller's session and the store's tables come back unchanged. DayCounter reads the scope's model,
 * the store's request grid and the kept-apart matrix. It reuses one flag vector, reset at the
 * start of every count. The per-day numbers fill dayText and nPreScheduleExcess, and the failures
 * fill bPreScheduleFailedDay and txtDetails, which are copied out before the scope ends.
 */
#include "engine/analysis/PreSchedule.h"

#include <algorithm>
#include <cstdint>

#include "common/BasicMath.h"
#include "common/NumberText.h"
#include "engine/LogNames.h"
#include "engine/analysis/AnalysisModel.h"
#include "engine/checks/DemandCheck.h"
#include "engine/checks/ShortfallModes.h"

namespace veltrano {

namespace {

constexpr const char* kCrLf = "\r\n";
// The grid code compared with the numeric value of a cell's first four characters.
constexpr int kRequestNoCall = 1;

struct PassCount {
    int demand = 0;
    int people = 0;
};

class DayCounter {
public:
    // One flag per person, 1..NP; index 0 is unused.
    explicit DayCounter(MonthSession& s) : m_s(s), m_m(s.model), m_counted(static_cast<std::size_t>(s.model.NP) + 1) {}

    // Demand and people of day d over the call types whose night flag is `night` (any type when
    // `night` is negative). Each person counts once, however many of the types he could take;
    // a counted person kept apart the whole day from a counted person of higher index is taken
    // off once, as the demand check counts.
    PassCount count(int d, int night) {
        // Cleared on every call, so the night and day passes of one day count independently.
        std::fill(m_counted.begin(), m_counted.end(), false);
        PassCount out;
        const auto& cube = m_m.nScheduleCube;
        for (int c = 1; c <= m_m.NCT; ++c) {
            if (night >= 0 && cube(d, m_m.slot(kSlotNight), c) != night) continue;
            // For example, 3 needed with 1 optional gives a minimum of 2. Types whose minimum is 0
            // or below add no demand and count none of their people.
            const int minimum = cube(d, kSlotNeeded, c) - cube(d, m_m.slot(kSlotOptionalAsBuilt), c);
            if (minimum <= 0) continue;
            out.demand += minimum;
            for (int p = 1; p <= m_m.NP; ++p)
                if (m_m.bAvailCube(d, p, c) != 0) m_counted[static_cast<std::size_t>(p)] = true;
        }
        for (int p = 1; p <= m_m.NP; ++p)
            if (m_counted[static_cast<std::size_t>(p)]) ++out.people;
        // With zero or one counted person no pair exists, so the pair scan is skipped.
        if (out.people > 1) out.people -= keptApart();
        return out;
    }

    // The "Request no call" entries of day d in the second request window.
    int requests(int d) const {
        const auto& grid = m_s.store.sCheckEntryGrid;
        // Grid columns start with the previous month's days. For example, with 7 such days, day 1
        // reads column 8.
        const int column = m_s.store.monthGeometry.nDaysInPrevMonth + d;
        int n = 0;
        for (int p = 1; p <= m_m.NP; ++p)
            if (grid.inBounds(column, p) && Val(grid(column, p).substr(0, 4)) == kRequestNoCall) ++n;
        return n;
    }

private:
    // Each counted person is subtracted at most once, at the first kept-apart partner of higher
    // index. If person 1 is apart from both 2 and 3, that gives 1; if 2 is also apart from 3, the
    // total is 2.
    int keptApart() const {
        const auto& apart = m_s.store.bNotSameDayOrNight;
        const auto& cube = m_m.nScheduleCube;
        int n = 0;
        for (int p = 1; p <= m_m.NP; ++p) {
            if (!m_counted[static_cast<std::size_t>(p)]) continue;
            // The header row holds each person's identifier in type column 1; these are the
            // indices of bNotSameDayOrNight.
            const int idP = cube(kHeaderIdDay, p, 1);
            for (int q = p + 1; q <= m_m.NP; ++q) {
                if (!m_counted[static_cast<std::size_t>(q)]) continue;
                const int idQ = cube(kHeaderIdDay, q, 1);
                if (apart.inBounds(idP, idQ) && apart(idP, idQ) != 0) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    }

    MonthSession& m_s;
    MonthSession::Model& m_m;
    std::vector<bool> m_counted;
};

}  // namespace

Result<PreScheduleAnalysis> AnalysePreSchedule(const MonthSession& month, double dScaleY) {
    // The scope's destructor restores the store's tables on every return, including errors.
    AnalysisScope scope(month);
    MonthSession& s = scope.session();
    VELTRANO_TRY(PrepareAnalysisArrays(s, -1));
    const auto& m = s.model;
    const int nd = m.ND;
    const bool dayAndNight = s.store.generalSettings.nDayAndNight == 1;

    PreScheduleAnalysis out;
    out.nPreScheduleExcess.redim({Bounds{0, nd}}, 0);
    out.dayText.assign(static_cast<std::size_t>(nd) + 1, std::string{});
    DayCounter counter(s);
    for (int d = 1; d <= nd; ++d) {
        std::string& text = out.dayText[static_cast<std::size_t>(d)];
        const int requests = counter.requests(d);
        if (!dayAndNight) {
            const PassCount all = counter.count(d, -1);
            // Only single-mode day texts get the leading line break.
            if (dScaleY > 0.98) text += kCrLf;
            text += PlainNum(all.people - all.demand) + " Excess people " + kCrLf + PlainNum(requests) +
                    " Request no call ";
            out.nPreScheduleExcess[d] = all.people - all.demand;
        } else {
            const PassCount night = counter.count(d, 1);
            const PassCount day = counter.count(d, 0);
            text += PlainNum(night.people - night.demand) + " Excess night people" + kCrLf + PlainNum(requests) +
                    " Requests" + kCrLf + PlainNum(day.people - day.demand) + " Excess day people";
            // The smaller figure is stored, so the tighter of the two halves of the day decides
            // the excess.
            out.nPreScheduleExcess[d] = std::min(day.people - day.demand, night.people - night.demand);
        }
    }

    // Rebuilt on each analysis; CheckDailyDemand and AppendPreScheduleDetails add to it.
    s.checks.sPreScheduleDetails = std::string("Details:") + kCrLf;
    if (m.NCT >= 1) {
        // The mode and the failed-day array are set before the demand check fills them. With no
        // active type both are skipped and failedDaysKnown stays false.
        s.run.nCheckMode = kPreScheduleDay;
        s.checks.bPreScheduleFailedDay.redim({Bounds{0, nd}}, 0);
        CheckDailyDemand(s, 1);
        if (dayAndNight) CheckDailyDemand(s, 0);

        const int status = m.slot(kSlotSubsetStatus);
        for (int d = 1; d <= nd; ++d) {
            for (int c = 1; c <= m.NCT; ++c) {
                const int st = m.nScheduleCube(d, status, c);
                // Only subset status 1 or 2 is tested; a slot with at least one available person
                // passes.
                if (st != 1 && st != 2) continue;
                bool anyone = false;
                for (int p = 1; p <= m.NP && !anyone; ++p) anyone = m.bAvailCube(d, p, c) != 0;
                if (anyone) continue;
                s.checks.bPreScheduleFailedDay[d] = 1;
                AppendPreScheduleDetails(s.checks.sPreScheduleDetails,
                                         std::string(kCrLf) + "FAILED - Day = " + NumText(std::int64_t{d}) +
                                             ".  No one available for subset call " + LogCallTypeName(s.store, c) +
                                             ".");
            }
        }
        // Copied out because the session's checks end with the scope.
        out.bPreScheduleFailedDay = s.checks.bPreScheduleFailedDay;
        out.failedDaysKnown = true;
    }
    out.txtDetails = s.checks.sPreScheduleDetails;
    return out;
}

}  // namespace veltrano
