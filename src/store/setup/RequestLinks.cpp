/*
 * Loads the request links of SpecialLinks, together with the people of each link, into
 * column-per-record tables in DataStore, and writes a single edited link back. In each table
 * element (0,0) holds the record count and record r sits in column r, field f at (f, r); the
 * people table stores the LinkID in row 0 and the PersonID in row 1. Load mode 0 fills
 * nSpecialLinks as stored; any other mode fills nSpecialLinksBoth, keeps only links whose two ends
 * are active, and appends the reverse record of each two-way link. Saving takes a record of
 * nSpecialLinks and the rows of nSpecialLinkPeople that carry its LinkID.
 */
#include "store/setup/RequestLinks.h"

#include <array>
#include <string>
#include <vector>

#include "store/DataStore.h"

namespace veltrano {

namespace {

// Field f of a record is column f of the SELECT and of the INSERT below, in the same order,
// starting with LinkID.
constexpr int kFields = 11;
using LinkRecord = std::array<int, kFields>;

void AppendRecord(Array2<int>& table, const LinkRecord& rec) {
    // The table grows by one column per record with its contents kept; with a count of 2 the new
    // record goes to column 3 and the bounds become 0..3.
    const long r = table(0, 0) + 1;
    table.redimPreserve({Bounds{0, kFields - 1}, Bounds{0, r}});
    table(0, 0) = static_cast<int>(r);
    for (int f = 0; f < kFields; ++f) table(f, r) = rec[static_cast<std::size_t>(f)];
}

// The record the generator uses for the other direction of a two-way link.
LinkRecord Reversed(const LinkRecord& rec) {
    using namespace LinkField;
    LinkRecord rev = rec;
    rev[kReferenceCallID] = rec[kLinkedCallID];
    rev[kLinkedCallID] = rec[kReferenceCallID];
    // The day wraps once into 1..7: day 6 with vector +3 gives 9, stored as 2; day 1 with vector
    // -2 gives -1, stored as 6.
    int day = rec[kReferenceCallDayOfWeek] + rec[kLinkVector];
    if (day < 1) day += 7;
    if (day > 7) day -= 7;
    rev[kReferenceCallDayOfWeek] = day;
    rev[kLinkVector] = -rec[kLinkVector];
    rev[kSourceLinkHoliday] = rec[kDestinationLinkHoliday];
    rev[kDestinationLinkHoliday] = rec[kSourceLinkHoliday];
    return rev;
}

Status AppendPeople(Db& db, int linkId, Array2<int>& people) {
    auto st = db.prepare("SELECT LinkID, PersonID FROM SpecialLinks_People WHERE LinkID = ?1 ORDER BY rowid");
    st.bind(1, linkId);
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) {
        // Same count-in-(0,0) growth as AppendRecord, one column per person of the link.
        const long j = people(0, 0) + 1;
        people.redimPreserve({Bounds{0, 1}, Bounds{0, j}});
        people(0, 0) = static_cast<int>(j);
        people(0, j) = row.int32(0);
        people(1, j) = row.int32(1);
    }));
    return Ok();
}

}  // namespace

Status LoadSpecialLinks(DataStore& store, int mode) {
    // Column 0 is the count column, so a load with no matching rows ends as a table holding only
    // that column.
    Array2<int> links({Bounds{0, kFields - 1}, Bounds{0, 0}});
    Array2<int> people({Bounds{0, 1}, Bounds{0, 0}});
    // A missing call type gives NULL <> 1, which is not true: such links stay out, as subset ones.
    // The generator also leaves out a link with an end that is not active: it could never be
    // followed, only reported as failed.
    const std::string activeEnds = mode != 0 ? "AND C.CWActive = 1 AND C2.CWActive = 1 " : "";
    auto st = store.dbMain.prepare(
        "SELECT DISTINCT S.LinkID, S.ReferenceCallID, S.LinkedCallID, S.ReferenceCallDayOfWeek, S.LinkVector, "
        "S.Bidirectional, S.\"Default\", S.DoNotViolateSpacing, S.LinkWithManualAssignment, S.SourceLinkHoliday, "
        "S.DestinationLinkHoliday "
        "FROM (SpecialLinks AS S LEFT JOIN CallTypeData AS C ON S.ReferenceCallID = C.CTID) "
        "LEFT JOIN CallTypeData AS C2 ON S.LinkedCallID = C2.CTID "
        "WHERE C.Subset <> 1 AND C2.Subset <> 1 " +
        activeEnds + "ORDER BY 4, 5, 2, 3, 1, 6, 7, 8, 9, 10, 11");
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) -> Status {
        LinkRecord rec{};
        for (int f = 0; f < kFields; ++f) rec[static_cast<std::size_t>(f)] = row.int32(f);
        AppendRecord(links, rec);
        // The reversed record comes right after its forward record and gets no people of its own,
        // since the people are appended only once per stored row.
        if (mode != 0 && rec[LinkField::kBidirectional] == 1) AppendRecord(links, Reversed(rec));
        VELTRANO_TRY(AppendPeople(store.dbMain, rec[LinkField::kLinkID], people));
        return Ok();
    }));
    (mode == 0 ? store.nSpecialLinks : store.nSpecialLinksBoth) = std::move(links);
    store.nSpecialLinkPeople = std::move(people);
    return Ok();
}

Result<int> NextSpecialLinkID(DataStore& store) {
    auto top = QueryInt(store.dbMain, "SELECT MAX(LinkID) FROM SpecialLinks");
    if (!top) return top.error();
    // MAX of an empty table gives no value, so the first link gets ID 1.
    return static_cast<int>(top->value_or(0)) + 1;
}

Status SaveSpecialLink(DataStore& store, int record, int mode) {
    auto& links = store.nSpecialLinks;
    auto& people = store.nSpecialLinkPeople;
    // The record number must be within both the stored count and the array's bounds.
    if (record < 1 || record > links(0, 0) || !links.inBounds(0, record)) {
        return Error{0, "There is no request link number " + std::to_string(record) + " to save."};
    }
    // Mode 1 adds the record under a new ID, 2 replaces the stored link of its ID, 3 deletes it;
    // any other mode does nothing and reports success.
    if (mode < 1 || mode > 3) return Ok();
    Db& db = store.dbMain;
    Transaction tx{db};
    VELTRANO_TRY(tx.begun());

    if (mode == 1) {
        // The lowest number free in memory may belong to a stored link on a subset type, which
        // is not loaded; a number above every stored one cannot.
        auto next = NextSpecialLinkID(store);
        if (!next) return next.error();
        const int oldId = links(0, record);
        // The in-memory people of the old ID are renumbered so that the insert loop below finds
        // them under the new ID.
        for (long j = 1; j <= people(0, 0); ++j)
            if (people(0, j) == oldId) people(0, j) = *next;
        links(0, record) = *next;
    }
    const int linkId = links(0, record);

    if (mode == 2 || mode == 3) {
        // Every stored row and every person row of this LinkID is removed, so a replace cannot
        // leave older copies behind.
        VELTRANO_TRY(db.prepare("DELETE FROM SpecialLinks WHERE LinkID = ?1").bind(1, linkId).run());
        VELTRANO_TRY(db.prepare("DELETE FROM SpecialLinks_People WHERE LinkID = ?1").bind(1, linkId).run());
    }
    if (mode == 1 || mode == 2) {
        auto st = db.prepare(
            "INSERT INTO SpecialLinks (LinkID, ReferenceCallID, LinkedCallID, ReferenceCallDayOfWeek, LinkVector, "
            "Bidirectional, \"Default\", DoNotViolateSpacing, LinkWithManualAssignment, SourceLinkHoliday, "
            "DestinationLinkHoliday) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
        for (int f = 0; f < kFields; ++f) st.bind(f + 1, links(f, record));
        VELTRANO_TRY(st.run());
        auto add = db.prepare("INSERT INTO SpecialLinks_People (LinkID, PersonID) VALUES (?1, ?2)");
        for (long j = 1; j <= people(0, 0); ++j) {
            // Only the people rows carrying this LinkID are written; each such row is inserted
            // once, duplicates included.
            if (people(0, j) != linkId) continue;
            add.reset();
            VELTRANO_TRY(add.bind(1, linkId).bind(2, people(1, j)).run());
        }
    }
    return tx.commit();
}

Status AddPersonToDefaultLinks(DataStore& store, int personId) {
    Db& db = store.dbMain;
    Transaction tx{db};
    VELTRANO_TRY(tx.begun());
    // NOT EXISTS skips links the person already belongs to, and DISTINCT keeps a LinkID stored in
    // several rows from being added twice.
    VELTRANO_TRY(db.prepare("INSERT INTO SpecialLinks_People (LinkID, PersonID) "
                            "SELECT DISTINCT L.LinkID, ?1 FROM SpecialLinks AS L WHERE L.\"Default\" = 1 "
                            "AND NOT EXISTS (SELECT 1 FROM SpecialLinks_People AS P "
                            "WHERE P.LinkID = L.LinkID AND P.PersonID = ?1) "
                            "ORDER BY L.LinkID")
                     .bind(1, personId)
                     .run());
    return tx.commit();
}

}  // namespace veltrano
