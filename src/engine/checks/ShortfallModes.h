#pragma once
// What the daily demand check does with a combination of call types that is short of people on a
// day: run.nCheckMode, set by the caller before the check, chooses one action.
//   1 report the short day and its call types in the progress log
//   2 lower the people still needed, recording the cut in run.nUnfilled
//   3 move demand from run.nLinkSuspended into run.nMinTarget, marking run.bSlotToCheck
//   4 mark the call types' slots in run.bSlotOpen
//   5 flag the day in checks.bPreScheduleFailedDay and add the report to checks.sPreScheduleDetails
//   6 switch links off to cover the shortfall, reporting the last one ("Link causes failure.  Day ")
//   7 switch links off without a report
// Any other mode: no action. The arrays each mode writes are dimensioned by the caller.

#include <string>
#include <vector>

#include "engine/MonthSession.h"

namespace veltrano {

inline constexpr int kReportShortfall = 1;
inline constexpr int kCorrectDemand = 2;
inline constexpr int kRaiseMinimumTarget = 3;
inline constexpr int kOpenSlots = 4;
inline constexpr int kPreScheduleDay = 5;
inline constexpr int kLinkOffReported = 6;
inline constexpr int kLinkOffQuiet = 7;

// The pre-schedule details text holds at most this many characters; a report that would make it
// longer is dropped and the text is cut back to end in kDetailsTruncatedLine.
inline constexpr std::size_t kPreScheduleDetailsCapacity = 65535;
inline constexpr const char* kDetailsTruncatedLine = "List truncated to prevent overflow";

// The call types of the day under test pooled into groups of equal availability.
struct DemandGroups {
    std::vector<int> rep;      // [g], g = 1..count: the call type that opened the group ([0] unused)
    std::vector<int> demand;   // [g]: the summed minimum still needed; the actions lower it
    std::vector<int> groupOf;  // [c], c = 1..NCT: the group of call type c, 0 when not counted
    int count() const { return static_cast<int>(rep.size()) - 1; }
};

// Runs the action of run.nCheckMode for a combination short by `shortfall` (at least 1) on day
// run.nCurDay, whose call types are `callTypes` (ascending indexes). Lowers the demand of the
// groups in `groups` by what the action takes.
void ApplyShortfallMode(MonthSession& s, int shortfall, const std::vector<int>& callTypes, DemandGroups& groups);

// The opening line of a short-day report: "FAILED - Day = " with the day and, from two people
// on, the shortfall written with a sign position.
std::string ShortDayLine(int day, int shortfall);

// Appends `text` to the pre-schedule details, or, when that would pass the capacity, cuts the
// details back to end in the truncation line instead.
void AppendPreScheduleDetails(std::string& details, const std::string& text,
                              std::size_t capacity = kPreScheduleDetailsCapacity);

}  // namespace veltrano
