#pragma once
// A month session over a GroupBuilder's store, with fixed tables, clock and random source, and a
// canonical text dump of the model for comparing whole models.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/NameTables.h"
#include "engine/MonthSession.h"
#include "engine/model/ModelBuild.h"
#include "support/GroupBuilder.h"

namespace veltrano::test {

struct SessionRig {
    explicit SessionRig(DataStore& store, DateTime today = DateTime{Ymd{2000, 1, 1}, 12, 0, 0})
        : clock(today), session(store, Tables(), clock, random) {
        session.showProgress = [this](const std::string& line) { progress.push_back(line); };
    }

    static const NameTables& Tables() {
        static const NameTables tables = [] {
            NameTables t;
            InitTables(t);
            return t;
        }();
        return tables;
    }

    // SetActiveEqualCodes and BuildEngineArrays as a run does; fails the test on an error.
    void build(int mode = 0) {
        SetActiveEqualCodes(session);
        auto built = BuildEngineArrays(session, mode);
        ASSERT_TRUE(built) << built.error().text;
    }

    int cell(int day, int slot, int c) const { return session.model.nScheduleCube(day, slot, c); }
    int attr(int day, int attribute, int c) const { return cell(day, session.model.slot(attribute), c); }
    bool avail(int day, int p, int c) const { return session.model.bAvailCube(day, p, c) != 0; }

    FixedClock clock;
    LcgRandom random{1};
    MonthSession session;
    std::vector<std::string> progress;
};

// Every element of the model's cube and availability, one line per (day, call type), in a fixed
// order: equal dumps mean equal models.
inline std::string DumpModel(const MonthSession::Model& m) {
    std::ostringstream out;
    const auto& cube = m.nScheduleCube;
    for (long c = cube.lo(2); c <= cube.hi(2); ++c) {
        for (long d = cube.lo(0); d <= cube.hi(0); ++d) {
            out << "c" << c << " d" << d << ":";
            for (long s = cube.lo(1); s <= cube.hi(1); ++s) out << ' ' << cube(d, s, c);
            if (m.bAvailCube.inBounds(d, 0, c)) {
                out << " |";
                for (long p = m.bAvailCube.lo(1); p <= m.bAvailCube.hi(1); ++p)
                    out << ' ' << int{m.bAvailCube(d, p, c)};
            }
            out << '\n';
        }
    }
    return out.str();
}

// Dates of the months around a working month, for writing tables of cases.
inline Ymd Date(int year, int month, int day) {
    return Ymd{year, month, day};
}

}  // namespace veltrano::test
