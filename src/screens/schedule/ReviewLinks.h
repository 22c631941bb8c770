#pragma once
// How the schedule review window and the statistics window reach each other while both are
// loaded, without either including the other: each implements its side below, and the other
// finds it among the loaded windows by name.

#include <string_view>

#include "shell/QtFormHost.h"

namespace veltrano {

// The statistics window's side: showing the schedule under review beside the stored figures.
class StatisticsDualMode {
public:
    virtual ~StatisticsDualMode() = default;
    // Withdraws the figures of the schedule in memory and shows the stored ones again.
    virtual void CloseDualMode() = 0;
    // (Re)builds the figures with the schedule in memory counted in and offers the toggle.
    virtual void SetupDualMode() = 0;
};

// The review window's side: the month whose schedule is under review.
class ScheduleUnderReview {
public:
    virtual ~ScheduleUnderReview() = default;
    virtual int nfrmAcceptFMonth() const = 0;
    virtual int nfrmAcceptFYear() const = 0;
};

inline constexpr std::string_view kStatisticsWindow = "frmShowStats";
inline constexpr std::string_view kReviewWindow = "frmAcceptSchedule";

// The loaded statistics window, or nullptr.
inline StatisticsDualMode* LoadedStatistics(QtFormHost& host) {
    return dynamic_cast<StatisticsDualMode*>(host.widget(kStatisticsWindow));
}
// The loaded review window, or nullptr.
inline ScheduleUnderReview* LoadedReview(QtFormHost& host) {
    return dynamic_cast<ScheduleUnderReview*>(host.widget(kReviewWindow));
}

}  // namespace veltrano
