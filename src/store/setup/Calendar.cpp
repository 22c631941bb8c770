#include "store/setup/Calendar.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/SerialDate.h"
#include "store/DataStore.h"

namespace veltrano {

void HolidayRules::redim(int count) {
    nHolidayRuleCount = count;
    const std::array<Bounds, 1> rows{Bounds{0, count}};
    nHolidayRuleIDs.redim(rows);
    sHolidayRuleNames.redim(rows);
    nHolidayRuleMonths.redim(rows);
    nHolidayRuleYears.redim(rows);
    nHolidayRuleDays.redim(rows);
    nHolidayRuleWeekdays.redim(rows);
    nHolidayRuleWeekNumbers.redim(rows);
    nHolidayRuleOffsets.redim(rows);
    nHolidayRuleActive.redim(rows);
}

namespace {

constexpr const char* kSelectHolidays =
    "SELECT rowid, HolidayID, HolidayName, Month, Year, DayOfMonth, DayOfWeek, NumberOfDayOfWeek, \"Offset\", Active "
    "FROM Holidays ORDER BY HolidayID, rowid";

// The rules are held as 16-bit values; a stored value beyond that range is pinned to its edge so
// that day arithmetic on it cannot overflow.
int Int16Column(const Statement& st, int col) {
    return static_cast<int>(std::clamp<std::int64_t>(st.int64(col), -32768, 32767));
}

struct Collected {
    int day;
    std::string name;
};

// The day of the n-th weekday w of the month (n < 0 counted from its end); it may lie outside the
// month: a fifth occurrence that the month lacks, or n = 0, gives a day past its end.
int NthWeekdayOfMonth(int year, int month, int n, int w) {
    const int a = Weekday(year, month, 1);
    const int length = DaysInMonth(year, month);
    if (a > w) w += 7;
    const int f = w - a + 1;
    if (n >= 1) return f + 7 * (n - 1);
    int k = f;
    while (k <= length) k += 7;
    return k + 7 * n;
}

// The rules of one month, in rule order, with their day numbers after the offset.
std::vector<Collected> CollectMonthHolidays(const HolidayRules& r, int year, int month) {
    std::vector<Collected> out;
    for (int i = 0; i < r.nHolidayRuleCount; ++i) {
        if (r.nHolidayRuleYears[i] != 0 && r.nHolidayRuleYears[i] != year) continue;
        if (r.nHolidayRuleMonths[i] != month || r.nHolidayRuleActive[i] != 1) continue;
        const int day = r.nHolidayRuleDays[i] != 0
                            ? r.nHolidayRuleDays[i]
                            : NthWeekdayOfMonth(year, month, r.nHolidayRuleWeekNumbers[i], r.nHolidayRuleWeekdays[i]);
        out.push_back({day + r.nHolidayRuleOffsets[i], r.sHolidayRuleNames[i]});
    }
    return out;
}

// Lists grow as needed: a month may hold any number of observed holidays.
void Append(Array1<int>& days, Array1<std::string>& names, int& count, int day, const std::string& name) {
    ++count;
    days.redimPreserve({Bounds{1, count}});
    names.redimPreserve({Bounds{1, count}});
    days[count] = day;
    names[count] = name;
}

}  // namespace

Status LoadHolidays(DataStore& store) {
    auto st = store.dbMain.prepare(kSelectHolidays);
    struct Row {
        int id, month, year, day, weekday, weekNumber, offset, active;
        std::string name;
    };
    std::vector<Row> rows;
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) {
        rows.push_back({Int16Column(row, 1), Int16Column(row, 3), Int16Column(row, 4), Int16Column(row, 5),
                        Int16Column(row, 6), Int16Column(row, 7), Int16Column(row, 8), Int16Column(row, 9),
                        row.text(2)});
    }));
    HolidayRules& r = store.holidayRules;
    r.redim(static_cast<int>(std::min<std::size_t>(rows.size(), 32767)));
    for (int i = 0; i < r.nHolidayRuleCount; ++i) {
        const Row& row = rows[static_cast<std::size_t>(i)];
        r.nHolidayRuleIDs[i] = row.id;
        r.sHolidayRuleNames[i] = row.name;
        r.nHolidayRuleMonths[i] = row.month;
        r.nHolidayRuleYears[i] = row.year;
        r.nHolidayRuleDays[i] = row.day;
        r.nHolidayRuleWeekdays[i] = row.weekday;
        r.nHolidayRuleWeekNumbers[i] = row.weekNumber;
        r.nHolidayRuleOffsets[i] = row.offset;
        r.nHolidayRuleActive[i] = row.active;
    }
    return Ok();
}

Status SaveHolidays(DataStore& store) {
    Db& db = store.dbMain;
    const HolidayRules& r = store.holidayRules;
    Transaction tx{db};
    VELTRANO_TRY(tx.begun());

    std::vector<std::int64_t> stored;
    {
        auto st = db.prepare("SELECT rowid FROM Holidays ORDER BY HolidayID, rowid");
        VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) { stored.push_back(row.int64(0)); }));
    }
    auto update = db.prepare(
        "UPDATE Holidays SET HolidayName = ?1, Month = ?2, Year = ?3, DayOfMonth = ?4, DayOfWeek = ?5, "
        "NumberOfDayOfWeek = ?6, \"Offset\" = ?7, Active = ?8 WHERE rowid = ?9");
    auto insert = db.prepare(
        "INSERT INTO Holidays (HolidayName, Month, Year, DayOfMonth, DayOfWeek, NumberOfDayOfWeek, \"Offset\", "
        "Active, HolidayID) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    for (int i = 0; i < r.nHolidayRuleCount; ++i) {
        const bool edit = static_cast<std::size_t>(i) < stored.size();
        Statement& st = edit ? update : insert;
        st.reset();
        st.bind(1, r.sHolidayRuleNames[i])
            .bind(2, r.nHolidayRuleMonths[i])
            .bind(3, r.nHolidayRuleYears[i])
            .bind(4, r.nHolidayRuleDays[i])
            .bind(5, r.nHolidayRuleWeekdays[i])
            .bind(6, r.nHolidayRuleWeekNumbers[i])
            .bind(7, r.nHolidayRuleOffsets[i])
            .bind(8, r.nHolidayRuleActive[i]);
        // An edited row keeps its own HolidayID (rules and rows are matched by position): ?9 is its
        // rowid; an added row takes the rule's identifier.
        st.bind(9, edit ? stored[static_cast<std::size_t>(i)] : std::int64_t{r.nHolidayRuleIDs[i]});
        VELTRANO_TRY(st.run());
    }
    return tx.commit();
}

MonthGeometry MakeMonthCalendar(int year, int month, const HolidayRules& rules, int nSatHolidayOnFriday,
                                int nSunHolidayOnMonday) {
    AddMonths(year, month, 0);
    MonthGeometry g;
    g.nFirstWeekday = Weekday(year, month, 1);
    g.nDaysInMonth = DaysInMonth(year, month);
    g.nDaysInPrevMonth = DaysInMonth(year, month - 1);
    g.nDaysInNextMonth = DaysInMonth(year, month + 1);
    for (auto* days : {&g.nPrevHolidayDays, &g.nHolidayDays, &g.nNextHolidayDays}) days->redim({Bounds{1, 0}});
    for (auto* names : {&g.sPrevHolidayNames, &g.sHolidayNames, &g.sNextHolidayNames}) names->redim({Bounds{1, 0}});

    int prevYear = year, prevMonth = month, nextYear = year, nextMonth = month;
    AddMonths(prevYear, prevMonth, -1);
    AddMonths(nextYear, nextMonth, 1);

    // Passes run previous, working, next month; each entry is filed by the date it is observed on,
    // so a holiday that an offset or the observance moves across a month border lands in the
    // neighbouring list, and one moved outside the three months is in none.
    const struct { int year, month; } passes[] = {{prevYear, prevMonth}, {year, month}, {nextYear, nextMonth}};
    for (const auto& pass : passes) {
        for (Collected& entry : CollectMonthHolidays(rules, pass.year, pass.month)) {
            SerialDay date = ToSerial(pass.year, pass.month, entry.day);
            const int weekday = Weekday(date);
            if (weekday == 7 && nSatHolidayOnFriday == 1) {
                date -= 1;
                entry.name += " HOLIDAY";
            } else if (weekday == 1 && nSunHolidayOnMonday == 1) {
                date += 1;
                entry.name += " HOLIDAY";
            }
            const Ymd observed = FromSerial(date);
            if (observed.year == prevYear && observed.month == prevMonth)
                Append(g.nPrevHolidayDays, g.sPrevHolidayNames, g.nPrevHolidayCount, observed.day, entry.name);
            else if (observed.year == year && observed.month == month)
                Append(g.nHolidayDays, g.sHolidayNames, g.nHolidayCount, observed.day, entry.name);
            else if (observed.year == nextYear && observed.month == nextMonth)
                Append(g.nNextHolidayDays, g.sNextHolidayNames, g.nNextHolidayCount, observed.day, entry.name);
        }
    }
    return g;
}

void MakeMonthCalendar(DataStore& store) {
    store.monthGeometry =
        MakeMonthCalendar(store.nWorkYear, store.nWorkMonth, store.holidayRules,
                          store.generalSettings.nSatHolidayOnFriday, store.generalSettings.nSunHolidayOnMonday);
}

}  // namespace veltrano
