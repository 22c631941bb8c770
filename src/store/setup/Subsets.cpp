#include "store/setup/Subsets.h"

#include <string>
#include <vector>

#include "store/setup/CallTypes.h"
#include "store/DataStore.h"

namespace veltrano {

namespace {

// The call-type index of ctid in the active list, 0 when it is not there.
int ActiveIndex(const Array1<int>& ids, int count, int ctid) {
    for (int i = 1; i <= count; ++i)
        if (ids[i] == ctid) return i;
    return 0;
}

// The rowid of the first Subsets row of (subset, set), or 0 when there is none.
Result<std::int64_t> FindSubsetRow(Db& db, int subsetCallId, int setCallId) {
    auto st = db.prepare("SELECT rowid FROM Subsets WHERE SubsetCallID = ?1 AND SetCallID = ?2 ORDER BY rowid");
    st.bind(1, subsetCallId).bind(2, setCallId);
    auto row = st.step();
    if (!row) return row.error();
    return *row == Step::Row ? st.int64(0) : std::int64_t{0};
}

Status WriteSubsetRow(Db& db, int subsetCallId, int setCallId, int option) {
    auto found = FindSubsetRow(db, subsetCallId, setCallId);
    if (!found) return found.error();
    if (*found != 0) {
        return db.prepare("UPDATE Subsets SET \"Option\" = ?1 WHERE rowid = ?2").bind(1, option).bind(2, *found).run();
    }
    return db.prepare("INSERT INTO Subsets (SubsetCallID, SetCallID, \"Option\") VALUES (?1, ?2, ?3)")
        .bind(1, subsetCallId)
        .bind(2, setCallId)
        .bind(3, option)
        .run();
}

}  // namespace

Result<bool> IsSubsetCallType(DataStore& store, int ctid) {
    auto st = store.dbMain.prepare("SELECT 1 FROM CallTypeData WHERE CTID = ?1 AND Subset = 1");
    st.bind(1, ctid);
    auto row = st.step();
    if (!row) return row.error();
    return *row == Step::Row;
}

Result<int> GetSubsetOption(DataStore& store, int subsetCallId, int setCallId) {
    // Without a set type the own row (SetCallID 0) comes first, as it holds the type's Option.
    auto st = setCallId != 0 ? store.dbMain.prepare(
                                   "SELECT \"Option\" FROM Subsets WHERE SubsetCallID = ?1 AND SetCallID = ?2 "
                                   "ORDER BY rowid")
                             : store.dbMain.prepare(
                                   "SELECT \"Option\" FROM Subsets WHERE SubsetCallID = ?1 "
                                   "ORDER BY SetCallID <> 0, rowid");
    st.bind(1, subsetCallId);
    if (setCallId != 0) st.bind(2, setCallId);
    auto row = st.step();
    if (!row) return row.error();
    return *row == Step::Row ? st.int32(0) : 0;
}

Status SaveSubsetOption(DataStore& store, int subsetCallId, int setCallId, int option) {
    Transaction tx{store.dbMain};
    VELTRANO_TRY(tx.begun());
    if (option != 0) {
        VELTRANO_TRY(WriteSubsetRow(store.dbMain, subsetCallId, setCallId, option));
    } else {
        auto found = FindSubsetRow(store.dbMain, subsetCallId, setCallId);
        if (!found) return found.error();
        if (*found != 0) {
            VELTRANO_TRY(store.dbMain.prepare("DELETE FROM Subsets WHERE rowid = ?1").bind(1, *found).run());
        }
    }
    return tx.commit();
}

Status SaveSubsetDefaultOption(DataStore& store, int subsetCallId, int option) {
    Transaction tx{store.dbMain};
    VELTRANO_TRY(tx.begun());
    VELTRANO_TRY(WriteSubsetRow(store.dbMain, subsetCallId, 0, option));
    VELTRANO_TRY(store.dbMain.prepare("UPDATE Subsets SET \"Option\" = ?1 WHERE SubsetCallID = ?2")
                     .bind(1, option)
                     .bind(2, subsetCallId)
                     .run());
    return tx.commit();
}

Status LoadSubsetCallTypes(DataStore& store) {
    auto st = store.dbMain.prepare(
        "SELECT CTID, CTName FROM CallTypeData WHERE CWActive = 1 AND Subset = 1 "
        "ORDER BY CTName COLLATE NOCASE, CTID, rowid");
    return LoadIdNameTextList(st, store.sSubsetCallTypes);
}

Status DeleteExtraSubsets(DataStore& store) {
    VELTRANO_TRY(LoadCallTypeList(store));
    Transaction tx{store.dbMain};
    VELTRANO_TRY(tx.begun());
    VELTRANO_TRY(
        store.dbMain.prepare("DELETE FROM Subsets WHERE SubsetCallID > ?1").bind(1, store.nCallTypeCount).run());
    return tx.commit();
}

Status LoadSubsetStructure(DataStore& store) {
    const int nct = store.nActiveCallTypeCount;
    auto index = [&](int ctid) { return ActiveIndex(store.nActiveCallTypeIDs, nct, ctid); };

    // Pass 1: one record per active subset type with an own row, by Priority; equal priorities
    // keep CTID order so that the table is the same on every load.
    struct Record {
        int option, ctid;
    };
    std::vector<Record> records;
    {
        auto st = store.dbMain.prepare(
            "SELECT S.SubsetCallID, S.\"Option\" FROM Subsets AS S JOIN CallTypeData AS C ON S.SubsetCallID = C.CTID "
            "WHERE C.CWActive = 1 AND C.Subset = 1 AND S.SetCallID = 0 ORDER BY C.Priority, S.SubsetCallID, S.rowid");
        VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) { records.push_back({row.int32(1), row.int32(0)}); }));
    }
    const int count = static_cast<int>(records.size());
    auto recordOf = [&](int ctid) {
        for (int j = 1; j <= count; ++j)
            if (records[j - 1].ctid == ctid) return j;
        return 0;
    };
    Array2<int> subsetTable({Bounds{-3, nct}, Bounds{0, count}});
    for (int j = 1; j <= count; ++j) {
        subsetTable(-3, j) = records[j - 1].option;
        subsetTable(-2, j) = records[j - 1].ctid;
        subsetTable(-1, j) = index(records[j - 1].ctid);
    }

    // Passes 2 and 3 read the same pairs of an active subset type and an active set type, once
    // grouped by subset type and once by set type.
    const char* pairs =
        "SELECT S.SubsetCallID, S.SetCallID FROM (Subsets AS S JOIN CallTypeData AS C ON S.SubsetCallID = C.CTID) "
        "JOIN CallTypeData AS C2 ON S.SetCallID = C2.CTID "
        "WHERE C.CWActive = 1 AND C.Subset = 1 AND C2.CWActive = 1 AND C2.Subset = 0 ";
    {
        auto st = store.dbMain.prepare(std::string(pairs) + "ORDER BY S.SubsetCallID, S.SetCallID, S.rowid");
        VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) {
            const int j = recordOf(row.int32(0));
            const int x = index(row.int32(1));
            if (j == 0 || x == 0) return;
            // A doubled row cannot push the list past its last row.
            if (subsetTable(0, j) >= nct) return;
            subsetTable(0, j) += 1;
            subsetTable(subsetTable(0, j), j) = x;
        }));
    }

    // Only subset types with a record enter the set table, so a column never holds more than
    // nSubsetCount of them.
    Array2<int> setTable({Bounds{0, count}, Bounds{0, nct}});
    {
        auto st = store.dbMain.prepare(std::string(pairs) + "ORDER BY S.SetCallID, S.SubsetCallID, S.rowid");
        VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) {
            const int subsetId = row.int32(0);
            const int setId = row.int32(1);
            const int c = index(setId);
            const int y = index(subsetId);
            if (c == 0 || y == 0 || recordOf(subsetId) == 0) return;
            if (setTable(0, c) == 0) setTable(0, c) = setId;
            int k = 0;
            while (k < count && setTable(k + 1, c) != 0) ++k;
            if (k < count) setTable(k + 1, c) = y;
        }));
    }

    store.nSubsetCount = count;
    store.nSubsetTable = std::move(subsetTable);
    store.nSetSubsets = std::move(setTable);
    return Ok();
}

}  // namespace veltrano
