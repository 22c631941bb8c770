/*
 * Builds the people grids and people lists in DataStore from PeopleData and CallType_People, and
 * writes one person, or one call type for all people, back. A grid load first reloads the active
 * call-type list, then reads every selected person into its own column (LoadPersonColumns), then
 * places each setting in force into the block of its call type (FillBlocks), so the call-type list
 * must be current before any grid load. SavePerson writes one column back in a single transaction,
 * lining its blocks up with that same active call-type list. The list loaders fill the ID and name
 * arrays that index other person arrays, and LoadActivePeople derives its list from its own grid
 * rows.
 */
#include "store/setup/People.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "common/NumberText.h"
#include "store/setup/CallTypes.h"
#include "store/DataStore.h"

namespace veltrano {

namespace {

// The maximum days of a new setting row: no limit.
constexpr int kNoMaxDaysLimit = 31;

// PeopleData columns in PersonRow order; Temporary is a keyword and always quoted.
constexpr const char* kPersonColumns =
    "PersonID, Person, PActive, FTE, VacationMax, VacationMin, \"Temporary\", Active_Holidays, Active_Sundays, "
    "Active_Mondays, Active_Tuesdays, Active_Wednesdays, Active_Thursdays, Active_Fridays, Active_Saturdays, "
    "Active_Holiday_Inactive_Day";
// Every `where` text is inserted between the table name and this clause, so it must be empty or
// begin with a space, as " WHERE PActive = 1" does.
constexpr const char* kByName = " ORDER BY Person COLLATE NOCASE, PersonID, rowid";

// Reads the columns by position in kPersonColumns order, so the two must change together; the k
// blocks stay empty here and FillBlocks fills them afterwards.
PersonRow ReadPerson(const Statement& st, int k) {
    PersonRow row = PersonRow::withBlocks(k);
    row.PersonID = st.int32(0);
    row.Person = st.text(1);
    row.PActive = st.int32(2);
    row.FTE = st.int32(3);
    row.VacationMax = st.int32(4);
    row.VacationMin = st.int32(5);
    row.Temporary = st.text(6);
    row.Active_Holidays = st.text(7);
    row.Active_Sundays = st.text(8);
    row.Active_Mondays = st.text(9);
    row.Active_Tuesdays = st.text(10);
    row.Active_Wednesdays = st.text(11);
    row.Active_Thursdays = st.text(12);
    row.Active_Fridays = st.text(13);
    row.Active_Saturdays = st.text(14);
    row.Active_Holiday_Inactive_Day = st.text(15);
    return row;
}

// Fills grid columns 1..n with the people of `where`, every column (spares included) with k
// empty blocks; returns n.
Result<int> LoadPersonColumns(DataStore& ds, const char* where, int k, Array1<PersonRow>& grid) {
    // All rows are read before the grid is touched, because the grid's size depends on their
    // count; a failing query leaves `grid` as it was.
    auto st = ds.dbMain.prepare(std::string("SELECT ") + kPersonColumns + " FROM PeopleData" + where + kByName);
    std::vector<PersonRow> rows;
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) { rows.push_back(ReadPerson(row, k)); }));
    const int n = static_cast<int>(rows.size());
    // Every column, the spares included, starts as a row with k empty blocks; with 3 people the
    // bounds are 0..5, columns 1..3 get people and 0, 4 and 5 stay empty.
    grid.redim({Bounds{0, n + 2}}, PersonRow::withBlocks(k));
    for (int i = 1; i <= n; ++i) grid[i] = std::move(rows[static_cast<std::size_t>(i - 1)]);
    return n;
}

// Places every stored setting of an active call type into the block of its call type in the
// column of its person. Matching by (PersonID, CTID) means a missing row leaves an empty block
// and a surplus row cannot shift settings onto another call type; of two rows for one person and
// call type the first stored is in force, as everywhere else.
Status FillBlocks(DataStore& ds, Array1<PersonRow>& grid, int n) {
    std::map<int, int> blockOf;  // CTID -> block
    // Walking down from the last block means a CTID that occurs twice in the active list maps to
    // its lowest block: with IDs 7, 9, 7 in blocks 1..3, CTID 7 ends at block 1.
    for (int j = ds.nActiveCallTypeCount; j >= 1; --j) blockOf[ds.nActiveCallTypeIDs[j]] = j;
    std::map<int, int> columnOf;  // PersonID -> first column
    // The same downward walk makes a PersonID that occurs in two columns map to the first of them.
    for (int p = n; p >= 1; --p) columnOf[grid[p].PersonID] = p;

    auto st = ds.dbMain.prepare(
        std::string("SELECT CP.CTID, CP.PersonID, CP.ActivePCT, CP.MaxDaysPCT, CP.PercentPCT FROM CallType_People CP "
                    "WHERE ") +
        std::string(kPersonCallTypeInForce) + " ORDER BY CP.CTID, CP.rowid");
    return ForEachRow(st, [&](const Statement& row) {
        auto block = blockOf.find(row.int32(0));
        auto column = columnOf.find(row.int32(1));
        // Settings of call types that are not active, or of people outside this grid, have no
        // block and are dropped.
        if (block == blockOf.end() || column == columnOf.end()) return;
        grid[column->second].blocks[block->second] = {row.int32(0), row.int32(2), row.int32(3), row.int32(4)};
    });
}

// Reloads the active call-type list, then fills `grid` with the people of `where`, each with a
// block per active call type, and sets `count` to their number.
Status LoadPeopleGrid(DataStore& ds, const char* where, Array1<PersonRow>& grid, int& count) {
    // The block count k and the CTID-to-block map both come from this list, so it is reloaded
    // before the columns are built.
    VELTRANO_TRY(LoadActiveCallTypeList(ds));
    auto n = LoadPersonColumns(ds, where, ds.nActiveCallTypeCount, grid);
    if (!n) return n.error();
    // The count is set before the settings are placed, so if FillBlocks fails the new columns and
    // count stay in place with their blocks partly filled.
    count = *n;
    return FillBlocks(ds, grid, *n);
}

// Sets ActivePCT of call type ctid for every person, adding missing rows; nullopt keeps existing
// rows and adds with ActivePCT 1.
Status SetCallTypeForAll(DataStore& ds, int ctid, std::optional<int> activePct) {
    Transaction tx(ds.dbMain);
    VELTRANO_TRY(tx.begun());
    std::vector<std::pair<int, int>> people;  // PersonID, FTE in table order
    {
        // The whole people list is read in its own scope before any write, so this select has
        // finished before the updates and inserts on the same connection begin.
        auto st = ds.dbMain.prepare("SELECT PersonID, FTE FROM PeopleData ORDER BY rowid");
        VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) { people.emplace_back(row.int32(0), row.int32(1)); }));
    }
    // Only the first stored row of a person and call type is found and updated, the one in force;
    // any later duplicates keep their old ActivePCT.
    auto find = ds.dbMain.prepare(
        "SELECT rowid FROM CallType_People WHERE CTID = ?1 AND PersonID = ?2 "
        "ORDER BY rowid LIMIT 1");
    auto update = ds.dbMain.prepare("UPDATE CallType_People SET ActivePCT = ?1 WHERE rowid = ?2");
    // The placeholders are crossed on purpose: bind 4 (the FTE) goes to PercentPCT and bind 5 (the
    // limit 31) to MaxDaysPCT.
    auto insert = ds.dbMain.prepare(
        "INSERT INTO CallType_People (CTID, PersonID, ActivePCT, MaxDaysPCT, PercentPCT) VALUES (?1, ?2, ?3, ?5, ?4)");
    for (const auto& [personId, fte] : people) {
        find.reset();
        find.bind(1, ctid).bind(2, personId);
        auto r = find.step();
        if (!r) return r.error();
        if (*r == Step::Row) {
            // With nullopt, which AddCallTypePeopleRows passes, existing rows are left as they are
            // and only missing rows are added.
            if (!activePct) continue;
            const std::int64_t rowid = find.int64(0);
            update.reset();
            VELTRANO_TRY(update.bind(1, *activePct).bind(2, rowid).run());
        } else {
            insert.reset();
            // A new row takes the given ActivePCT, or 1 without one; deactivating therefore adds
            // missing rows with ActivePCT 0, while adding rows creates them with 1.
            insert.bind(1, ctid).bind(2, personId).bind(3, activePct.value_or(1)).bind(4, fte);
            VELTRANO_TRY(insert.bind(5, kNoMaxDaysLimit).run());
        }
    }
    return tx.commit();
}

Status LoadPeopleList(DataStore& ds, const char* where, const char* order, Array1<int>& ids, Array1<std::string>& names,
                      int& count) {
    // The row order comes entirely from `order`; the count is written only when LoadIdNameList
    // succeeds.
    auto st = ds.dbMain.prepare(std::string("SELECT PersonID, Person FROM PeopleData") + where + order);
    auto n = LoadIdNameList(st, ids, names);
    if (!n) return n.error();
    count = *n;
    return Ok();
}

}  // namespace

PersonRow PersonRow::withBlocks(int k) {
    PersonRow row;
    // Blocks are numbered from 1, matching the block index j of the active call-type list.
    row.blocks.redim({Bounds{1, k}});
    return row;
}

const std::string& PersonRow::activeOn(int dayClass) const {
    switch (dayClass) {
        case 1:
            return Active_Sundays;
        case 2:
            return Active_Mondays;
        case 3:
            return Active_Tuesdays;
        case 4:
            return Active_Wednesdays;
        case 5:
            return Active_Thursdays;
        case 6:
            return Active_Fridays;
        case 7:
            return Active_Saturdays;
        default:
            return Active_Holidays;
    }
}

Status LoadPeopleTable(DataStore& ds) {
    // An empty `where` selects every person, active or not.
    return LoadPeopleGrid(ds, "", ds.sPeopleGrid, ds.nPeopleCount);
}

Status SavePerson(DataStore& ds, const PersonRow& row) {
    Transaction tx(ds.dbMain);
    VELTRANO_TRY(tx.begun());
    const int p = row.PersonID;

    // A PersonID stored twice has only its lowest-rowid row written; any other row of that
    // PersonID stays unchanged.
    auto find = ds.dbMain.prepare("SELECT rowid FROM PeopleData WHERE PersonID = ?1 ORDER BY rowid LIMIT 1");
    auto found = find.bind(1, p).step();
    if (!found) return found.error();
    std::optional<std::int64_t> rowid;
    if (*found == Step::Row) rowid = find.int64(0);

    auto st = rowid ? ds.dbMain.prepare(
                          "UPDATE PeopleData SET Person = ?2, PActive = ?3, FTE = ?4, VacationMax = ?5, "
                          "VacationMin = ?6, \"Temporary\" = ?7, Active_Holidays = ?8, Active_Sundays = ?9, "
                          "Active_Mondays = ?10, Active_Tuesdays = ?11, Active_Wednesdays = ?12, "
                          "Active_Thursdays = ?13, Active_Fridays = ?14, Active_Saturdays = ?15, "
                          "Active_Holiday_Inactive_Day = ?16 WHERE rowid = ?1")
                    : ds.dbMain.prepare(std::string("INSERT INTO PeopleData (") + kPersonColumns +
                                        ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, "
                                        "?15, ?16)");
    // ?1 is the rowid in the update but the PersonID column in the insert, so the update never
    // changes the stored PersonID and the remaining binds serve both statements.
    if (rowid)
        st.bind(1, *rowid);
    else
        st.bind(1, p);
    st.bind(2, row.Person).bind(3, row.PActive).bind(4, row.FTE).bind(5, row.VacationMax).bind(6, row.VacationMin);
    st.bind(7, row.Temporary).bind(8, row.Active_Holidays).bind(9, row.Active_Sundays).bind(10, row.Active_Mondays);
    st.bind(11, row.Active_Tuesdays).bind(12, row.Active_Wednesdays).bind(13, row.Active_Thursdays);
    st.bind(14, row.Active_Fridays).bind(15, row.Active_Saturdays).bind(16, row.Active_Holiday_Inactive_Day);
    VELTRANO_TRY(st.run());

    auto findSetting =
        ds.dbMain.prepare("SELECT rowid FROM CallType_People WHERE PersonID = ?1 AND CTID = ?2 ORDER BY rowid LIMIT 1");
    auto updateSetting = ds.dbMain.prepare(
        "UPDATE CallType_People SET ActivePCT = ?2, MaxDaysPCT = ?3, PercentPCT = ?4 WHERE rowid = ?1");
    // CTID is ?1 and PersonID ?5 here, so the setting values take the same numbers 2..4 as in the
    // update.
    auto insertSetting = ds.dbMain.prepare(
        "INSERT INTO CallType_People (PersonID, CTID, ActivePCT, MaxDaysPCT, PercentPCT) VALUES (?5, ?1, ?2, ?3, ?4)");
    auto dropSurplus =
        ds.dbMain.prepare("DELETE FROM CallType_People WHERE PersonID = ?1 AND CTID = ?2 AND rowid <> ?3");
    // The blocks follow the active call-type list the grid was loaded with, so every active call
    // type gets its setting row even when the row carries fewer blocks (those store as empty).
    for (int j = 1; j <= ds.nActiveCallTypeCount; ++j) {
        // A row with fewer blocks than active call types stores the missing positions as an
        // all-zero setting.
        const PersonCallTypeSetting b = row.blocks.inBounds(j) ? row.blocks[j] : PersonCallTypeSetting{};
        int t = b.CTID;
        // If the block's own CTID is 0 and the active list has no position j either, t stays 0 and
        // the position is skipped.
        if (t == 0 && ds.nActiveCallTypeIDs.inBounds(j)) t = ds.nActiveCallTypeIDs[j];
        if (t == 0) continue;
        findSetting.reset();
        auto r = findSetting.bind(1, p).bind(2, t).step();
        if (!r) return r.error();
        if (*r == Step::Row) {
            const std::int64_t settingRow = findSetting.int64(0);
            updateSetting.reset();
            updateSetting.bind(1, settingRow);
            VELTRANO_TRY(updateSetting.bind(2, b.ActivePCT).bind(3, b.MaxDaysPCT).bind(4, b.PercentPCT).run());
            dropSurplus.reset();
            // After the lowest-rowid row is updated every other row of the pair is deleted; with
            // rows 4 and 9 for one person and call type, 4 takes the values and 9 goes.
            VELTRANO_TRY(dropSurplus.bind(1, p).bind(2, t).bind(3, settingRow).run());
        } else {
            insertSetting.reset();
            insertSetting.bind(1, t).bind(2, b.ActivePCT).bind(3, b.MaxDaysPCT).bind(4, b.PercentPCT).bind(5, p);
            VELTRANO_TRY(insertSetting.run());
        }
    }
    return tx.commit();
}

Status SavePerson(DataStore& ds, int nPersonsel) {
    // Column 0 is refused explicitly, while the spare columns above nPeopleCount are accepted
    // because they hold a new person.
    if (nPersonsel < 1 || !ds.sPeopleGrid.inBounds(nPersonsel))
        return Error{0, "No person column " + PlainNum(nPersonsel) + "."};
    return SavePerson(ds, ds.sPeopleGrid[nPersonsel]);
}

Status DeactivateCallTypeForAll(DataStore& ds, int ctid) {
    // ActivePCT 0 overwrites every existing row of the call type, and rows added for people
    // without one also start at 0.
    return SetCallTypeForAll(ds, ctid, 0);
}

Status ActivateCallTypeForAll(DataStore& ds, int ctid) {
    return SetCallTypeForAll(ds, ctid, 1);
}

Status AddCallTypePeopleRows(DataStore& ds, int column) {
    if (!ds.sCallTypeGrid.inBounds(column)) return Error{0, "No call type column " + PlainNum(column) + "."};
    // The CTID is taken from the call-type grid column, and nullopt keeps every existing setting
    // row as it is.
    return SetCallTypeForAll(ds, ds.sCallTypeGrid[column].CTID, std::nullopt);
}

Status LoadAllPeople(DataStore& ds) {
    // This and LoadAllPeopleById fill the same arrays, so whichever runs last decides the order
    // that the person indexes follow.
    return LoadPeopleList(ds, "", kByName, ds.nPersonIDs, ds.sPersonNames, ds.nPeopleCount);
}

Status LoadAllPeopleById(DataStore& ds) {
    return LoadPeopleList(ds, "", " ORDER BY PersonID, rowid", ds.nPersonIDs, ds.sPersonNames, ds.nPeopleCount);
}

Status LoadActivePeopleList(DataStore& ds) {
    // LoadActivePeople also writes these arrays, from its own grid rows; either call replaces what
    // the other loaded.
    return LoadPeopleList(ds, " WHERE PActive = 1", kByName, ds.nActivePersonIDs, ds.sActivePersonNames,
                          ds.nActivePeopleCount);
}

Status LoadActivePeople(DataStore& ds) {
    VELTRANO_TRY(LoadPeopleGrid(ds, " WHERE PActive = 1", ds.sActivePeopleGrid, ds.nActivePeopleCount));
    // The active list comes from the same rows, so a person index means one person in both.
    const int np = ds.nActivePeopleCount;
    // The list is resized to exactly 0..np from the grid's count, so it holds no trace of an
    // earlier, longer active list.
    ds.nActivePersonIDs.redim({Bounds{0, np}});
    ds.sActivePersonNames.redim({Bounds{0, np}});
    for (int p = 1; p <= np; ++p) {
        ds.nActivePersonIDs[p] = ds.sActivePeopleGrid[p].PersonID;
        ds.sActivePersonNames[p] = ds.sActivePeopleGrid[p].Person;
    }
    return Ok();
}

}  // namespace veltrano
