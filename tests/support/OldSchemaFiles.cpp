/*
 * Builds a database file in the layout of an older schema version. A current database is created
 * through the store and filled by AddData. The schema history is then walked from its newest entry
 * back, and each column or table added after the requested version is dropped, so the data goes
 * with it. Last, the version row is rewritten. Check turns each failing status into a
 * runtime_error naming the step, so the first failure ends the build.
 */
#include "support/OldSchemaFiles.h"

#include <stdexcept>

#include "store/DataStore.h"
#include "store/db/Schema.h"

namespace veltrano::test {

namespace {

// Throws when the status converts to false, joining the step name with the error's text so a test
// failure shows which statement broke.
void Check(const Status& s, const char* step) {
    if (!s) throw std::runtime_error(std::string("old version file, ") + step + ": " + s.error().text);
}

// Rows go into the full current layout before anything is dropped, so they may name columns that a
// later step removes again for older versions.
void AddData(Db& db) {
    const char* people =
        "INSERT INTO PeopleData (PersonID, Person, PActive, FTE, VacationMax, VacationMin, \"Temporary\", "
        "Active_Holidays, Active_Sundays, Active_Mondays, Active_Tuesdays, Active_Wednesdays, Active_Thursdays, "
        "Active_Fridays, Active_Saturdays, Active_Holiday_Inactive_Day) "
        "VALUES (?1, ?2, 1, ?3, 4, 2, ?4, 'Y', ?5, 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', ?6)";
    // Positional parameters: ?1 PersonID, ?2 Person, ?3 FTE, ?4 Temporary, ?5 Active_Sundays, ?6
    // Active_Holiday_Inactive_Day; the other columns are fixed in the statement text.
    Check(db.prepare(people).bind(1, 1).bind(2, "Ann").bind(3, 100).bind(4, "Y").bind(5, "N").bind(6, "N").run(),
          "person 1");
    Check(db.prepare(people).bind(1, 2).bind(2, "Bob").bind(3, 50).bind(4, "N").bind(5, "Y").bind(6, "Y").run(),
          "person 2");
    Check(db.prepare(people).bind(1, 3).bind(2, "007").bind(3, 80).bind(4, "N").bind(5, "Y").bind(6, "Y").run(),
          "person 3");
    const char* callType =
        "INSERT INTO CallTypeData (CTID, CTName, CWActive, CWCall, LTueMonHol, ByAssignmentOnly, Priority, Subset) "
        "VALUES (?1, ?2, 1, ?3, 5, ?4, ?5, ?6)";
    // Here ?3 is CWCall, ?4 ByAssignmentOnly, ?5 Priority and ?6 Subset.
    Check(db.prepare(callType).bind(1, 1).bind(2, "Night").bind(3, 1).bind(4, 1).bind(5, 9).bind(6, 0).run(),
          "call type 1");
    Check(db.prepare(callType).bind(1, 2).bind(2, "Day").bind(3, 0).bind(4, 0).bind(5, 8).bind(6, 1).run(),
          "call type 2");
    // A cross join, so every call type is paired with every person: 2 types × 3 people give 6
    // rows.
    Check(db.exec("INSERT INTO CallType_People (CTID, PersonID, ActivePCT, MaxDaysPCT, PercentPCT) "
                  "SELECT c.CTID, p.PersonID, 1, 10, 55 FROM CallTypeData c, PeopleData p"),
          "call type people");
    Check(db.prepare("INSERT INTO AlwaysOrNeverAssign VALUES (1, 1, 2, 1, ?1)").bind(1, "First").run(), "rule");
    Check(db.exec("INSERT INTO CallStat (CTID, PersonID, HolAv) VALUES (1, 1, 2.5)"), "call stat");
    Check(db.exec("INSERT INTO GroupCallStat (GroupID, PersonID, HolAv) VALUES (0, 1, 2.5)"), "group stat");
}

}  // namespace

void MakeOldVersionFile(const std::filesystem::path& folder, int version, const std::string& password) {
    DataStore store;
    store.folder = folder;
    store.sLogonPassword = password;
    Check(CreateNewDatabase(store), "create");
    Db& db = store.dbMain;
    AddData(db);
    // The schema's history taken back, the latest addition first.
    const auto history = SchemaHistory();
    for (auto a = history.rbegin(); a != history.rend(); ++a) {
        // Entries at or below `version` stay. For version 400, an entry of 450 is dropped and one
        // of 400 is kept.
        if (version >= a->version) continue;
        const std::string table = std::string("\"") + a->table + "\"";
        // An entry with no column stands for a whole table added in that version, so the table is
        // dropped.
        Check(db.exec(a->column ? "ALTER TABLE " + table + " DROP COLUMN \"" + a->column + "\"" : "DROP TABLE " + table),
              a->table);
    }
    // Removes the LocationID 0 row, so version 210 ends with no version row and every other
    // version gets one written by WriteSchemaVersion.
    Check(db.exec("DELETE FROM GeneralData WHERE LocationID = 0"), "version");
    if (version != 210) Check(WriteSchemaVersion(db, version), "version");
}

}  // namespace veltrano::test
