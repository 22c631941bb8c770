/*
 * Reads and writes the CallTypeData table: the full grid of rows, the active grid, identifier/name
 * lists and single columns filed by identifier. kCallTypeFields ties each numbered field to a
 * column and a CallTypeRow member. RowColumns, ReadRow and SaveCallTypeTable walk it in the same
 * order and skip field 0, so selected columns and bound parameters line up. Rows are always read
 * in CTID, rowid order and saved back by position against that same order. AddCallType appends a
 * row in memory, saves the whole grid and the people rows inside one transaction, then reloads the
 * grid.
 */
#include "store/setup/CallTypes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/NumberText.h"
#include "store/DataStore.h"
#include "store/setup/People.h"
#include "store/setup/Settings.h"

namespace veltrano {

// Entry order is column and parameter order. Field 0 (CTID) is skipped by every loop because it is
// read and bound on its own. There is no field 1, so field(1) gives 0 and setField(1) does
// nothing. The other numbers run 2..35 without gaps.
const std::array<CallTypeField, 35> kCallTypeFields = {{
    {0, "CTID", &CallTypeRow::CTID},
    {2, "CWActive", &CallTypeRow::CWActive},
    {3, "CWCall", &CallTypeRow::CWCall},
    {4, "CWNumP", &CallTypeRow::CWNumP},
    {5, "AcHol", &CallTypeRow::AcHol},
    {6, "AcSun", &CallTypeRow::AcSun},
    {7, "AcMon", &CallTypeRow::AcMon},
    {8, "AcTue", &CallTypeRow::AcTue},
    {9, "AcWed", &CallTypeRow::AcWed},
    {10, "AcThu", &CallTypeRow::AcThu},
    {11, "AcFri", &CallTypeRow::AcFri},
    {12, "AcSat", &CallTypeRow::AcSat},
    {13, "LSun", &CallTypeRow::LSun},
    {14, "LMon", &CallTypeRow::LMon},
    {15, "LTue", &CallTypeRow::LTue},
    {16, "LWed", &CallTypeRow::LWed},
    {17, "LThu", &CallTypeRow::LThu},
    {18, "LFri", &CallTypeRow::LFri},
    {19, "LSat", &CallTypeRow::LSat},
    {20, "LSunHol", &CallTypeRow::LSunHol},
    {21, "LMonHol", &CallTypeRow::LMonHol},
    {22, "LTueHol", &CallTypeRow::LTueHol},
    {23, "LWedHol", &CallTypeRow::LWedHol},
    {24, "LThuHol", &CallTypeRow::LThuHol},
    {25, "LThuAndFriHol", &CallTypeRow::LThuAndFriHol},
    {26, "LFriHol", &CallTypeRow::LFriHol},
    {27, "LSatHol", &CallTypeRow::LSatHol},
    {28, "EqualCode", &CallTypeRow::EqualCode},
    {29, "Group", &CallTypeRow::Group},
    {30, "CWMinNumP", &CallTypeRow::CWMinNumP},
    {31, "ByAssignmentOnly", &CallTypeRow::ByAssignmentOnly},
    {32, "LTueMonHol", &CallTypeRow::LTueMonHol},
    {33, "Priority", &CallTypeRow::Priority},
    {34, "Subset", &CallTypeRow::Subset},
    {35, "TimeLimited", &CallTypeRow::TimeLimited},
}};

namespace {

// Linear search that returns the first entry with number n, or nullptr when there is none.
const CallTypeField* FindField(int n) {
    for (const auto& f : kCallTypeFields)
        if (f.number == n) return &f;
    return nullptr;
}

// "CTID", "CTName", "CWActive", ... in field order; every name quoted, since Group is a keyword.
const std::string& RowColumns() {
    // Built once, on the first call; after "CTID", "CTName" come ", "CWActive"", ", "CWCall"" and
    // so on, one per non-zero field.
    static const std::string columns = [] {
        std::string s = "\"CTID\", \"CTName\"";
        for (const auto& f : kCallTypeFields)
            if (f.number != 0) s += std::string(", \"") + f.column + "\"";
        return s;
    }();
    return columns;
}

// Reads a row selected with RowColumns().
CallTypeRow ReadRow(const Statement& st) {
    CallTypeRow row;
    row.CTID = st.int32(0);
    row.CTName = st.text(1);
    // Columns 0 and 1 are CTID and CTName; the 34 remaining fields follow from column 2. Because
    // their numbers run 2..35, each field's column index equals its number.
    int col = 2;
    for (const auto& f : kCallTypeFields)
        if (f.number != 0) row.*f.member = st.int32(col++);
    return row;
}

// Fills `grid` (0..count + spare) with the rows of `where`; returns the count.
Result<int> LoadGrid(DataStore& ds, const char* where, int spare, Array1<CallTypeRow>& grid) {
    // `where` is either empty or starts with a space, since it is pasted directly before ORDER BY.
    auto st = ds.dbMain.prepare("SELECT " + RowColumns() + " FROM CallTypeData" + where + " ORDER BY CTID, rowid");
    std::vector<CallTypeRow> rows;
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) { rows.push_back(ReadRow(row)); }));
    const int n = static_cast<int>(rows.size());
    // Row 0 is left unused and the spare rows past n stay default rows for the screen. For
    // example, n = 5 with spare 1 gives rows 0..6, and row 6 is the row for a new call type.
    grid.redim({Bounds{0, n + spare}});
    for (int i = 1; i <= n; ++i) grid[i] = std::move(rows[static_cast<std::size_t>(i - 1)]);
    return n;
}

// The (CTID, CTName) rows of `where` in CTID order.
Statement SelectIdNames(DataStore& ds, const char* where) {
    return ds.dbMain.prepare(std::string("SELECT CTID, CTName FROM CallTypeData") + where + " ORDER BY CTID, rowid");
}

Status LoadCallTypeIdNames(DataStore& ds, const char* where, Array1<int>& ids, Array1<std::string>& names, int& count) {
    auto st = SelectIdNames(ds, where);
    auto n = LoadIdNameList(st, ids, names);
    if (!n) return n.error();
    count = *n;
    return Ok();
}

// (CTID, value of `column`) of every call type in CTID order.
Result<std::vector<std::pair<int, int>>> LoadColumnById(DataStore& ds, const char* column) {
    // The column name is pasted into the SQL text as given, inside double quotes.
    auto st = ds.dbMain.prepare(std::string("SELECT CTID, \"") + column + "\" FROM CallTypeData ORDER BY CTID, rowid");
    std::vector<std::pair<int, int>> rows;
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) { rows.emplace_back(row.int32(0), row.int32(1)); }));
    return rows;
}

// Files each value at its identifier. An identifier outside 1..n has no position (identifiers
// run 1..n without gaps in normal use) and is skipped rather than written past the array.
template <typename T>
Status LoadFlagsById(DataStore& ds, const char* column, long spare, Array1<T>& flags, bool asFlag) {
    auto rows = LoadColumnById(ds, column);
    if (!rows) return rows.error();
    // n is the row count, not the highest identifier. It also becomes nCallTypeCount, and the
    // array covers 0..n + spare.
    const int n = static_cast<int>(rows->size());
    ds.nCallTypeCount = n;
    flags.redim({Bounds{0, n + spare}});
    for (const auto& [id, value] : *rows)
        if (id >= 1 && id <= n) flags[id] = static_cast<T>(asFlag ? (value == 1 ? 1 : 0) : value);
    return Ok();
}

}  // namespace

Result<int> LoadIdNameList(Statement& st, Array1<int>& ids, Array1<std::string>& names) {
    std::vector<std::pair<int, std::string>> rows;
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) { rows.emplace_back(row.int32(0), row.text(1)); }));
    // Both arrays run 0..n with the rows at 1..n; slot 0 is left default.
    const long n = static_cast<long>(rows.size());
    ids.redim({Bounds{0, n}});
    names.redim({Bounds{0, n}});
    for (long i = 1; i <= n; ++i) {
        ids[i] = rows[static_cast<std::size_t>(i - 1)].first;
        names[i] = std::move(rows[static_cast<std::size_t>(i - 1)].second);
    }
    return static_cast<int>(n);
}

Status LoadIdNameTextList(Statement& st, Array2<std::string>& list) {
    Array1<int> ids;
    Array1<std::string> names;
    auto n = LoadIdNameList(st, ids, names);
    if (!n) return n.error();
    // Row 0 holds identifiers as text and row 1 holds names. (0, 0) is the count, so three call
    // types give (0, 0) = "3", while (1, 0) stays empty.
    list.redim({Bounds{0, 1}, Bounds{0, *n}});
    list(0, 0) = PlainNum(*n);
    for (long i = 1; i <= *n; ++i) {
        list(0, i) = PlainNum(ids[i]);
        list(1, i) = std::move(names[i]);
    }
    return Ok();
}

int CallTypeRow::field(int n) const {
    const auto* f = FindField(n);
    // An unknown field number reads as 0, which cannot be told apart from a stored 0.
    return f ? this->*f->member : 0;
}

void CallTypeRow::setField(int n, int value) {
    if (const auto* f = FindField(n)) this->*f->member = value;
}

Status LoadCallTypeTable(DataStore& ds) {
    // One spare row, which NextCallTypeId and StoreCallType use for the call type being added.
    auto n = LoadGrid(ds, "", 1, ds.sCallTypeGrid);
    if (!n) return n.error();
    ds.nCallTypeCount = *n;
    return Ok();
}

Status LoadActiveCallTypes(DataStore& ds) {
    // Two spare rows here.
    auto n = LoadGrid(ds, " WHERE CWActive = 1", 2, ds.sActiveCallTypeGrid);
    if (!n) return n.error();
    ds.nActiveCallTypeCount = *n;
    // The active list comes from the same rows, so a call-type index means one call type in both.
    ds.nActiveCallTypeIDs.redim({Bounds{0, *n}});
    ds.sActiveCallTypeNames.redim({Bounds{0, *n}});
    for (int c = 1; c <= *n; ++c) {
        ds.nActiveCallTypeIDs[c] = ds.sActiveCallTypeGrid[c].CTID;
        ds.sActiveCallTypeNames[c] = ds.sActiveCallTypeGrid[c].CTName;
    }
    return Ok();
}

Status SaveCallTypeTable(DataStore& ds) {
    Transaction tx(ds.dbMain);
    VELTRANO_TRY(tx.begun());

    std::vector<std::int64_t> rowids;
    {
        // Same order as LoadGrid, so grid position i is matched with the i-th stored row. Stored
        // rows past nCallTypeCount are neither updated nor deleted.
        auto st = ds.dbMain.prepare("SELECT rowid FROM CallTypeData ORDER BY CTID, rowid");
        VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) { rowids.push_back(row.int64(0)); }));
    }

    std::string setList = "\"CTName\" = ?2";
    std::string insertColumns = "\"CTName\"";
    std::string insertValues = "?2";
    // ?1 is CTID and ?2 is CTName, so the fields start at ?3. After the 34 fields param is 37,
    // which becomes the update's rowid placeholder.
    int param = 3;
    for (const auto& f : kCallTypeFields) {
        if (f.number == 0) continue;
        setList += std::string(", \"") + f.column + "\" = ?" + std::to_string(param);
        insertColumns += std::string(", \"") + f.column + "\"";
        insertValues += ", ?" + std::to_string(param);
        ++param;
    }
    // ?1 is CTID in both; the update's rowid comes last.
    auto update = ds.dbMain.prepare("UPDATE CallTypeData SET \"CTID\" = ?1, " + setList + " WHERE rowid = ?" +
                                    std::to_string(param));
    auto insert = ds.dbMain.prepare("INSERT INTO CallTypeData (\"CTID\", " + insertColumns + ") VALUES (?1, " +
                                    insertValues + ")");

    // Every group is checked before any row is written, so an out-of-range group stops the save
    // before anything changes.
    for (int i = 1; i <= ds.nCallTypeCount; ++i) {
        const int group = ds.sCallTypeGrid.at(i).Group;
        if (group < 0 || group > kMaxGroupNumber)
            return Error{0, "The group number " + std::to_string(group) + " lies outside 0 to " +
                                std::to_string(kMaxGroupNumber) + "."};
    }
    int highest = 0;
    for (int i = 1; i <= ds.nCallTypeCount; ++i) {
        const CallTypeRow& row = ds.sCallTypeGrid.at(i);
        // With 4 stored rows, positions 1..4 update and position 5 inserts.
        const bool isNew = static_cast<std::size_t>(i) > rowids.size();
        Statement& st = isNew ? insert : update;
        st.reset();
        st.bind(1, row.CTID).bind(2, row.CTName);
        int p = 3;
        for (const auto& f : kCallTypeFields)
            if (f.number != 0) st.bind(p++, row.*f.member);
        if (!isNew) st.bind(p, rowids[static_cast<std::size_t>(i - 1)]);
        VELTRANO_TRY(st.run());
        // Starts at 0 and only takes checked groups, so the highest group stays within
        // 0..kMaxGroupNumber.
        highest = std::max(highest, row.Group);
    }

    // The highest group follows the grid only while equalizing by groups.
    auto& settings = ds.generalSettings;
    const int before = settings.nGroupCount;
    Status saved;
    // When no group save is needed, the commit alone decides the result.
    if (settings.nEqualizeByGroups == 1 && highest != before) {
        settings.nGroupCount = highest;
        saved = SaveHighestGroup(ds);
    }
    if (saved) saved = tx.commit();
    // On any failure nGroupCount goes back to its earlier value; the edited grid itself is kept.
    if (!saved) settings.nGroupCount = before;
    return saved;
}

Status LoadCallTypeList(DataStore& ds) {
    return LoadCallTypeIdNames(ds, "", ds.nCallTypeIDs, ds.sCallTypeNames, ds.nCallTypeCount);
}

Status LoadActiveCallTypeList(DataStore& ds) {
    return LoadCallTypeIdNames(ds, " WHERE CWActive = 1", ds.nActiveCallTypeIDs, ds.sActiveCallTypeNames,
                               ds.nActiveCallTypeCount);
}

Status LoadActiveSetCallTypes(DataStore& ds) {
    auto st = SelectIdNames(ds, " WHERE CWActive = 1 AND Subset = 0");
    return LoadIdNameTextList(st, ds.sLinkCallTypes);
}

Status LoadEqualCodes(DataStore& ds) {
    auto rows = LoadColumnById(ds, "EqualCode");
    if (!rows) return rows.error();
    // Uses the count set by an earlier load, not this query's row count, so identifiers above it
    // are skipped. A negative count is treated as 0.
    const int n = std::max(ds.nCallTypeCount, 0);
    ds.nEqualCodes.redim({Bounds{0, n}});
    for (const auto& [id, code] : *rows)
        if (id >= 1 && id <= n) ds.nEqualCodes[id] = code;
    return Ok();
}

Status LoadCallTypeCallFlags(DataStore& ds) {
    // CWCall values are kept as stored, not reduced to 0/1, and one spare slot is added.
    return LoadFlagsById(ds, "CWCall", 1, ds.nNightFlags, false);
}

Status LoadCallTypeSubsetFlags(DataStore& ds) {
    return LoadFlagsById(ds, "Subset", 0, ds.bSubsetFlags, true);
}

Status LoadCallTypeActiveFlags(DataStore& ds) {
    return LoadFlagsById(ds, "CWActive", 0, ds.bActiveFlags, true);
}

int NextCallTypeId(const DataStore& ds) {
    int highest = 0;
    // The highest CTID among positions 1..nCallTypeCount, plus one; with no call type the result
    // is 1. CTIDs 1, 2 and 7 give 8.
    for (int i = 1; i <= ds.nCallTypeCount && ds.sCallTypeGrid.inBounds(i); ++i)
        highest = std::max(highest, ds.sCallTypeGrid[i].CTID);
    return highest + 1;
}

Status StoreCallType(DataStore& ds, int column, const CallTypeRow& row) {
    // Position nCallTypeCount + 1 is the spare row and is accepted only while the grid holds it.
    if (column < 1 || column > ds.nCallTypeCount + 1 || !ds.sCallTypeGrid.inBounds(column))
        return Error{0, "No call type column " + PlainNum(column) + "."};
    ds.sCallTypeGrid[column] = row;
    return Ok();
}

Result<int> AddCallType(DataStore& ds, CallTypeRow row) {
    // Loads the grid when it is empty, so the new column lands after the stored rows.
    if (ds.sCallTypeGrid.empty()) VELTRANO_TRY(LoadCallTypeTable(ds));
    const int column = ds.nCallTypeCount + 1;
    row.CTID = NextCallTypeId(ds);
    const int ctid = row.CTID;
    const int groupsBefore = ds.generalSettings.nGroupCount;

    Transaction tx(ds.dbMain);
    VELTRANO_TRY(tx.begun());
    // Grown to 0..column + 1 so that a spare row is kept after the new call type.
    ds.sCallTypeGrid.redimPreserve({Bounds{0, column + 1}});
    ds.sCallTypeGrid[column] = std::move(row);
    ds.nCallTypeCount = column;
    Status saved = SaveCallTypeTable(ds);
    // The grid is saved first, then the people rows for the new column, both inside this
    // transaction.
    if (saved) saved = AddCallTypePeopleRows(ds, column);
    if (saved) saved = tx.commit();
    if (!saved) {
        // Nothing was stored: the count and the highest group go back, and the screen keeps its
        // edits of the other call types.
        ds.nCallTypeCount = column - 1;
        ds.generalSettings.nGroupCount = groupsBefore;
        return saved.error();
    }
    // Replaces the grid with the stored rows and gives the spare row the next identifier for the
    // next add. The new CTID is returned.
    VELTRANO_TRY(LoadCallTypeTable(ds));
    ds.sCallTypeGrid[ds.nCallTypeCount + 1].CTID = NextCallTypeId(ds);
    return ctid;
}

}  // namespace veltrano
