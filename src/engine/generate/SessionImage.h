#pragma once
// A whole month session as a value, to start runs from or to put a month back as it stood.

#include <utility>

#include "engine/MonthSession.h"
#include "store/DataStore.h"
#include "store/statistics/StatisticsArray.h"

namespace veltrano {

// A session's state and the statistics arrays a run writes in the store.
struct SessionImage {
    MonthSessionState state;
    StatisticsArray dCumStatsActive;
    StatisticsArray dMonthStatsActive;

    // The image of `s`, without where it reports.
    static SessionImage Of(const MonthSession& s) {
        SessionImage image{s, s.store.dCumStatsActive, s.store.dMonthStatsActive};
        image.state.showProgress = nullptr;
        return image;
    }
    // Puts the image into `s`, keeping where the session reports.
    void into(MonthSession& s) const {
        auto progress = std::move(s.showProgress);
        static_cast<MonthSessionState&>(s) = state;
        s.showProgress = std::move(progress);
        s.store.dCumStatsActive = dCumStatsActive;
        s.store.dMonthStatsActive = dMonthStatsActive;
    }
};

}  // namespace veltrano
