#pragma once
// A month written into a temporary database and loaded as the screens load it before an
// analysis (September 2024 unless a test says otherwise: 30 days from a Sunday), with the month
// session the screens share.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ModelTestSupport.h"

namespace veltrano::test {

class AnalysisRig {
public:
    static constexpr int kYear = 2024;
    static constexpr int kMonth = 9;

    explicit AnalysisRig(int year = kYear, int month = kMonth) : g(year, month) {}

    // People 1..n named "A", "B", ... (so that their index is their PersonID).
    AnalysisRig& people(int n, bool weekendsOff = false) {
        for (int id = 1; id <= n; ++id) {
            GroupPerson p;
            p.id = id;
            p.name = std::string(1, static_cast<char>('A' + id - 1));
            if (weekendsOff) p.activeDays[0] = p.activeDays[6] = "N";
            g.person(p);
        }
        return *this;
    }
    // The two people may never work the same day or night.
    AnalysisRig& keptApart(int a, int b) {
        g.sql("INSERT INTO NotSameDayOrNight (PersonID_One, PersonID_Two) VALUES (" + std::to_string(a) + ", " +
              std::to_string(b) + ")");
        return *this;
    }
    // Every pair of people 1..n kept apart.
    AnalysisRig& allKeptApart(int n) {
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b) keptApart(a, b);
        return *this;
    }

    void load() {
        g.load();
        rig = std::make_unique<SessionRig>(g.store());
    }

    MonthSession& month() { return rig->session; }
    DataStore& store() { return g.store(); }

    GroupBuilder g;
    std::unique_ptr<SessionRig> rig;
};

// A call type needing `people` every day, all of them its minimum.
inline veltrano::CallTypeRow Needing(veltrano::CallTypeRow row, int people) {
    row.CWNumP = people;
    row.CWMinNumP = people;
    return row;
}

}  // namespace veltrano::test
