#pragma once
// A month calendar on a data store filled by hand (no database): entry kinds, three active call
// types (1 NIGHT a night call, 2 CLINIC day work, 3 BACKUP a night call), a request grid of two
// people, and a measure of 100 twips a character with a room of 2000 twips (20 characters).

#include <gtest/gtest.h>

#include <string>

#include "screens/schedule/MonthCalendar.h"
#include "store/DataStore.h"
#include "store/requests/RequestGrid.h"

namespace veltrano::test {

inline int CharWidth(const std::string& s) {
    return static_cast<int>(s.size()) * 100;
}

class CalendarTest : public ::testing::Test {
protected:
    CalendarTest() { setUp(0); }

    // Rebuilds the store's lists for day and night assignments on (1) or off (0) and makes a
    // fresh calendar of `lines` caption lines.
    void setUp(int dayAndNight, int lines = 3) {
        ds.generalSettings.nDayAndNight = dayAndNight;
        InitRequestKinds(ds);
        ds.nCallTypeCount = 3;
        ds.nActiveCallTypeCount = 3;
        ds.nActiveCallTypeIDs.redim({Bounds{0, 3}});
        ds.sActiveCallTypeNames.redim({Bounds{0, 3}});
        ds.sCallTypeNames.redim({Bounds{0, 3}});
        ds.nNightFlags.redim({Bounds{0, 4}});
        const char* names[] = {"", "NIGHT", "CLINIC", "BACKUP"};
        const int night[] = {0, 1, 0, 1};
        for (int i = 1; i <= 3; ++i) {
            ds.nActiveCallTypeIDs[i] = i;
            ds.sActiveCallTypeNames[i] = names[i];
            ds.sCallTypeNames[i] = names[i];
            ds.nNightFlags[i] = night[i];
        }
        ds.sRequestGrid.redim({Bounds{0, 92}, Bounds{0, 2}}, RequestCell::Blank());
        cal = std::make_unique<MonthCalendar>(ds, lines);
        cal->setMeasure(CharWidth, 2000);
    }

    // A month given by its geometry alone: F, N and P.
    static CalendarMonth Month(int F, int N, int P, int year = 2010, int month = 3) {
        CalendarMonth m;
        m.year = year;
        m.month = month;
        m.geometry.nFirstWeekday = F;
        m.geometry.nDaysInMonth = N;
        m.geometry.nDaysInPrevMonth = P;
        m.geometry.nDaysInNextMonth = 30;
        return m;
    }
    // March 2010 as the store computes it (Monday 1st; 28-day February).
    static CalendarMonth March2010() { return Month(2, 31, 28); }

    // A cell text: code, night CTID and day CTID (0 = none), as the store writes it.
    static std::string Cell(int code, int night = 0, int day = 0) {
        std::string s = RequestCell::Blank();
        RequestCell::SetPart(s, RequestCell::kCodePart, code);
        if (night) RequestCell::SetPart(s, RequestCell::kNightPart, 1000 + night);
        if (day) RequestCell::SetPart(s, RequestCell::kDayPart, 1000 + day);
        return s;
    }
    CalendarCell& cell(int c) { return cal->cells[static_cast<std::size_t>(c)]; }

    DataStore ds;
    std::unique_ptr<MonthCalendar> cal;
};

}  // namespace veltrano::test
