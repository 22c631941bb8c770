#include "store/setup/CallTypeGroups.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "store/setup/CallTypes.h"
#include "store/DataStore.h"
#include "store/setup/Settings.h"

namespace veltrano {

namespace {

constexpr const char* kCalendarOrder = " ORDER BY F.CalendarNumber, F.LineNumber, F.CTID, F.rowid";

// rowid of the first format row of call type ctid.
Result<std::optional<std::int64_t>> FindFormatRow(DataStore& ds, int ctid) {
    auto st = ds.dbMain.prepare("SELECT rowid FROM CalendarFormat WHERE CTID = ?1 ORDER BY rowid LIMIT 1");
    auto r = st.bind(1, ctid).step();
    if (!r) return r.error();
    if (*r == Step::Done) return std::optional<std::int64_t>{};
    return std::optional<std::int64_t>{st.int64(0)};
}

}  // namespace

namespace {

// Fills nCallTypeGroups and nCallTypeCount from the stored call types and returns the highest
// valid group number in use (0 when there is none). Writes nothing to the database.
Result<int> FillCallTypeGroups(DataStore& ds) {
    struct Group {
        int number;
        std::vector<int> members;
    };
    std::vector<Group> groups;  // in order of first occurrence
    int n = 0;
    int highest = 0;
    {
        auto st = ds.dbMain.prepare("SELECT \"Group\" FROM CallTypeData ORDER BY CTID, rowid");
        VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) {
            const std::int64_t stored = row.int64(0);
            ++n;
            // A number outside the valid range puts the call type in no group.
            if (stored < 0 || stored > kMaxGroupNumber) return;
            const int v = static_cast<int>(stored);
            highest = std::max(highest, v);
            auto g = std::find_if(groups.begin(), groups.end(), [v](const Group& x) { return x.number == v; });
            if (g == groups.end())
                groups.push_back({v, {n}});
            else
                g->members.push_back(n);
        }));
    }
    ds.nCallTypeCount = n;

    const long count = static_cast<long>(groups.size());
    ds.nCallTypeGroups.redim({Bounds{-1, n}, Bounds{0, count}});
    ds.nCallTypeGroups(0, 0) = static_cast<int>(count);
    for (long g = 1; g <= count; ++g) {
        const Group& group = groups[static_cast<std::size_t>(g - 1)];
        ds.nCallTypeGroups(0, g) = group.number;
        ds.nCallTypeGroups(-1, g) = static_cast<int>(group.members.size());
        for (std::size_t k = 0; k < group.members.size(); ++k)
            ds.nCallTypeGroups(static_cast<long>(k) + 1, g) = group.members[k];
    }
    return highest;
}

// The highest group as the settings table holds it (nullopt when the row is missing or unreadable).
Result<std::optional<int>> StoredHighestGroup(Db& db) {
    auto rows = ReadSettingsRows(db, SettingsLocation::kStatisticsGroup);
    if (!rows) return rows.error();
    const SettingsRow* row = FindSettingsItem(*rows, 1);
    if (!row) return std::optional<int>{};
    return row->wholeNumber();
}

}  // namespace

Status BuildCallTypeGroups(DataStore& ds) {
    auto highest = FillCallTypeGroups(ds);
    if (!highest) return highest.error();
    auto stored = StoredHighestGroup(ds.dbMain);
    if (!stored) return stored.error();
    auto& settings = ds.generalSettings;
    const int before = settings.nGroupCount;
    settings.nGroupCount = *highest;
    // Compared with the stored value, not with memory, which a read-only build may have set.
    if (*stored != *highest) {
        if (auto s = SaveHighestGroup(ds); !s) {
            settings.nGroupCount = before;
            return s;
        }
    }
    return Ok();
}

Status BuildCallTypeGroupsReadOnly(DataStore& ds) {
    auto highest = FillCallTypeGroups(ds);
    if (!highest) return highest.error();
    ds.generalSettings.nGroupCount = *highest;
    return Ok();
}

Status EnsureCalendarFormats(DataStore& ds) {
    VELTRANO_TRY(LoadCallTypeList(ds));
    Transaction tx(ds.dbMain);
    VELTRANO_TRY(tx.begun());
    auto insert = ds.dbMain.prepare(
        "INSERT INTO CalendarFormat (CTID, \"Print\", CalendarNumber, LineNumber) VALUES (?1, ?2, ?3, ?1)");
    for (int i = 1; i <= ds.nCallTypeCount; ++i) {
        const int ctid = ds.nCallTypeIDs[i];
        auto row = FindFormatRow(ds, ctid);
        if (!row) return row.error();
        if (*row) continue;
        // A new call type is printed on calendar 1, on the line numbered by its identifier.
        insert.reset();
        VELTRANO_TRY(insert.bind(1, ctid).bind(2, "Y").bind(3, 1).run());
    }
    return tx.commit();
}

Status LoadCalendarOrder(DataStore& ds, Array1<int>& order) {
    VELTRANO_TRY(EnsureCalendarFormats(ds));
    auto st = ds.dbMain.prepare(std::string("SELECT F.CTID FROM CalendarFormat AS F JOIN CallTypeData AS C ") +
                                "ON F.CTID = C.CTID WHERE C.CWActive = 1" + kCalendarOrder);
    for (long i = 1;; ++i) {
        auto r = st.step();
        if (!r) return r.error();
        if (*r == Step::Done || !order.inBounds(i)) return Ok();
        order[i] = st.int32(0);
    }
}

Status LoadCalendarOrderReadOnly(DataStore& ds, Array1<int>& order) {
    // A call type without a format row stands where EnsureCalendarFormats would put it: calendar
    // 1, line = its identifier. Its missing rowid sorts before any stored row of the same place.
    auto st = ds.dbMain.prepare(
        "SELECT CTID FROM ("
        "SELECT F.CTID AS CTID, F.CalendarNumber AS CalendarNumber, F.LineNumber AS LineNumber, F.rowid AS RowKey "
        "FROM CalendarFormat AS F JOIN CallTypeData AS C ON F.CTID = C.CTID WHERE C.CWActive = 1 "
        "UNION ALL "
        "SELECT C.CTID, 1, C.CTID, NULL FROM CallTypeData AS C WHERE C.CWActive = 1 "
        "AND NOT EXISTS (SELECT 1 FROM CalendarFormat AS F WHERE F.CTID = C.CTID)) "
        "ORDER BY CalendarNumber, LineNumber, CTID, RowKey");
    for (long i = 1;; ++i) {
        auto r = st.step();
        if (!r) return r.error();
        if (*r == Step::Done || !order.inBounds(i)) return Ok();
        order[i] = st.int32(0);
    }
}

Status LoadCalendarCallTypes(DataStore& ds) {
    VELTRANO_TRY(EnsureCalendarFormats(ds));
    auto st =
        ds.dbMain.prepare(std::string("SELECT C.CTID, C.CTName FROM CallTypeData AS C JOIN CalendarFormat AS F ") +
                          "ON C.CTID = F.CTID" + kCalendarOrder);
    auto m = LoadIdNameList(st, ds.nCalendarOrderIDs, ds.sCalendarOrderNames);
    if (!m) return m.error();
    ds.nCalendarOrderCount = *m;
    // The export reads positions 1 to nCallTypeCount, so only those are filled; a call type with
    // a second format row leaves the positions past them empty.
    for (long i = std::max(ds.nCallTypeCount, 0) + 1; i <= *m; ++i) {
        ds.nCalendarOrderIDs[i] = 0;
        ds.sCalendarOrderNames[i].clear();
    }
    return Ok();
}

Status SaveCalendarFormat(DataStore& ds, int ctid, const std::string& print, int calendarNumber, int lineNumber) {
    Transaction tx(ds.dbMain);
    VELTRANO_TRY(tx.begun());
    auto row = FindFormatRow(ds, ctid);
    if (!row) return row.error();
    auto st =
        *row ? ds.dbMain.prepare(
                   "UPDATE CalendarFormat SET CTID = ?1, \"Print\" = ?2, CalendarNumber = ?3, "
                   "LineNumber = ?4 WHERE rowid = ?5")
             : ds.dbMain.prepare(
                   "INSERT INTO CalendarFormat (CTID, \"Print\", CalendarNumber, LineNumber) VALUES (?1, ?2, ?3, ?4)");
    st.bind(1, ctid).bind(2, print).bind(3, calendarNumber).bind(4, lineNumber);
    if (*row) st.bind(5, **row);
    VELTRANO_TRY(st.run());
    return tx.commit();
}

}  // namespace veltrano
