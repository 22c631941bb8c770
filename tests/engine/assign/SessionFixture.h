#pragma once
// A month session whose model is shaped in memory (no database): the cube, the availability
// cube and the arrays the assignment steps touch, sized for NP people and NCT call types over a
// month of ND days whose 1st falls on a given weekday. Every type works and needs one person on
// every day; each test sets the cells it is about.

#include <string>

#include "common/Clock.h"
#include "common/NameTables.h"
#include "engine/MonthSession.h"
#include "store/DataStore.h"
#include "store/statistics/StatisticsArray.h"

namespace veltrano::test {

class SessionFixture {
public:
    SessionFixture() { InitTables(tables); }

    // Sizes everything; the weekday of model day d follows from `firstWeekday` (1 = Sunday).
    // Person p is "Person p" with PersonID 10 + p, call type c is "Type c" with CTID c, a night
    // call when `nightTypes` has bit c - 1 set. Every share is 100, every maximum unlimited.
    void shape(int np, int nct, int nd, int firstWeekday, unsigned nightTypes = 0) {
        auto& m = session.model;
        m.NP = np;
        m.NCT = nct;
        m.ND = nd;
        m.nScheduleCube.redim({Bounds{kHeaderIdDay, kHeaderSubsetDaysDay}, Bounds{0, np + kAttributeSlots}, Bounds{0, nct}});
        m.bAvailCube.redim({Bounds{kFirstModelDay, kMaxLastModelDay}, Bounds{0, np}, Bounds{0, nct}});
        m.nSpacingLog.redim({Bounds{0, nd}, Bounds{0, np}, Bounds{0, nct}});
        m.nLinkChain.redim({Bounds{-100, 100}});
        const Bounds days{kFirstModelDay, nd + kDaysAfterMonth};
        session.run.bDayNightMark.redim({days, Bounds{0, np}, Bounds{0, nct}});

        store.nActivePeopleCount = np;
        store.nActiveCallTypeCount = nct;
        store.nCallTypeCount = nct;
        store.sActivePersonNames.redim({Bounds{0, np}});
        store.sActiveCallTypeNames.redim({Bounds{0, nct}});
        store.bCompatible.redim({Bounds{0, nct}, Bounds{0, nct}}, 1);

        for (int c = 1; c <= nct; ++c) {
            store.sActiveCallTypeNames[c] = "Type " + std::to_string(c);
            m.nScheduleCube(kHeaderIdDay, 0, c) = c;
            for (int p = 1; p <= np; ++p) {
                m.nScheduleCube(kHeaderIdDay, p, c) = 10 + p;
                m.nScheduleCube(kHeaderMaxDaysDay, p, c) = kUnlimitedDays;
                m.nScheduleCube(kHeaderShareDay, p, c) = 100;
                m.nScheduleCube(kHeaderSubsetDaysDay, p, c) = kUnlimitedDays;
            }
            for (int d = days.lo; d <= days.hi; ++d) {
                m.nScheduleCube(d, kSlotNeeded, c) = 1;
                m.nScheduleCube(d, m.slot(kSlotWeekday), c) = WeekdayOf(d, firstWeekday);
                m.nScheduleCube(d, m.slot(kSlotWorks), c) = 1;
                m.nScheduleCube(d, m.slot(kSlotNight), c) = (nightTypes >> (c - 1)) & 1u;
                for (int p = 1; p <= np; ++p) m.bAvailCube(d, p, c) = 1;
            }
        }
        for (int p = 1; p <= np; ++p) store.sActivePersonNames[p] = "Person " + std::to_string(p);
        for (int c = 1; c <= nct; ++c)
            for (int k = 1; k <= nct; ++k)
                if (IsNight(c) == IsNight(k)) store.bCompatible(c, k) = 0;
    }

    // The statistics arrays of the active people, with the group section -groupCount..0 when
    // statistics go by groups.
    void shapeStatistics(int groupCount) {
        GroupSettings groups{store.generalSettings.nEqualizeByGroups, groupCount};
        IdList people;
        people.ids.redim({Bounds{0, session.model.NP}});
        for (int p = 1; p <= session.model.NP; ++p) people.ids[p] = 10 + p;
        CreateStatisticsArray(store.dCumStatsActive, people, IdentityList(session.model.NCT), groups);
        CreateStatisticsArray(store.dMonthStatsActive, people, IdentityList(session.model.NCT), groups);
    }

    static int WeekdayOf(int day, int firstWeekday) { return ((firstWeekday - 1 + (day - 1)) % 7 + 7) % 7 + 1; }

    bool IsNight(int c) const { return cube(1, session.model.slot(kSlotNight), c) == 1; }

    int& cube(int day, int slot, int c) { return session.model.nScheduleCube(day, slot, c); }
    int cube(int day, int slot, int c) const { return session.model.nScheduleCube(day, slot, c); }
    int& attribute(int day, int attributeSlot, int c) { return cube(day, session.model.slot(attributeSlot), c); }

    void setCursor(int day, int person, int callType) {
        session.run.nCurDay = day;
        session.run.nCurPerson = person;
        session.run.nCurCallType = callType;
    }

    DataStore store;
    NameTables tables;
    FixedClock clock{DateTime{{2025, 1, 1}, 0, 0, 0}};
    LcgRandom random{1};
    MonthSession session{store, tables, clock, random};
};

}  // namespace veltrano::test
