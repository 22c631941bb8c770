#pragma once
// The database file's layout: 21 tables in a fixed creation order, three indexes and the nine
// default holidays of a new file. No table has a key, a unique index, a default or a relation:
// the code that writes a row keeps identifiers unique.
//
// Column types: whole numbers are INTEGER limited to 32 bits, texts TEXT of up to 255
// characters, doubles REAL, dates and date-times TEXT ('YYYY-MM-DD', 'YYYY-MM-DD HH:MM:SS').
// Declaring texts as TEXT keeps "007" as "007". The request log alone has a 16-bit PersonID and
// a 12-character ReqAssn.

#include <span>
#include <string>
#include <string_view>

#include "common/Result.h"
#include "store/db/Db.h"

namespace veltrano {

struct DataStore;

inline constexpr int kCurrentSchemaVersion = 570;
// A file without a version row is of the first version.
inline constexpr int kVersionWithoutRow = 210;

enum class ColumnType {
    Integer,    // 32-bit signed whole number
    Text,       // up to 255 characters
    Double,     // 64-bit floating point
    Date,       // a date, or a date with a time of day, as text
    Integer16,  // 16-bit signed whole number (the request log's PersonID)
    Text12,     // up to 12 characters (one request cell)
};

// The most characters a column of `type` takes: 255 for a text, 12 for a request cell, 0 for a
// column that is no text. The range check of every text column says the same.
constexpr int TextColumnLength(ColumnType type) {
    return type == ColumnType::Text ? 255 : type == ColumnType::Text12 ? 12 : 0;
}

struct ColumnDef {
    const char* name;
    ColumnType type;
};

struct TableDef {
    const char* name;
    std::span<const ColumnDef> columns;
};

// The 21 tables of a new file, in creation order, each with its columns in order.
std::span<const TableDef> SchemaTables();
// The table named `name` (exact spelling); nullptr when there is none.
const TableDef* FindSchemaTable(std::string_view name);
// "name" TYPE plus the range check of its type: the text of one column in CREATE and ALTER.
std::string ColumnSql(const ColumnDef& column);

// The schema's history: what each version after the first added, in the order the upgrade adds it:
// a whole table (`column` null), or a column of a table that older files have, with what the
// upgrade gives the rows a file already holds in it (`fillText` when set, else `fillNumber`). The
// upgrade, the check of an older file's objects (CheckSchemaObjects) and the tests' older files
// all walk this one list; a table that came in after a file's version is made whole, with its
// later columns.
struct SchemaAddition {
    int version;  // the first version that has it
    const char* table;
    const char* column;
    int fillNumber;
    const char* fillText;
};
std::span<const SchemaAddition> SchemaHistory();

// Makes the table `name` as a new file has it; fails when the schema does not know it.
Status CreateSchemaTable(Db& db, std::string_view name);

// Adds `column` of `table` (as a new file defines it) to an existing table, after its columns.
// Fails when the schema does not know the column or the engine refuses it.
Status AddSchemaColumn(Db& db, std::string_view table, std::string_view column);

// The creators: each makes its table (CreateCallTable also CallDate_Idx, CreateReqAssnTable
// its two indexes, CreateHolidaysTable also the nine default holidays) and reports the engine's
// error when it fails; none opens a transaction of its own.
Status CreatePeopleDataTable(Db& db);
Status CreateCallTypeDataTable(Db& db);
Status CreateCallTypePeopleTable(Db& db);
Status CreateCallStatTable(Db& db);
Status CreateMonthStatTable(Db& db);
Status CreateGroupCallStatTable(Db& db);
Status CreateGroupMonthStatTable(Db& db);
Status CreateCallTable(Db& db);
Status CreateReqAssnTable(Db& db);
Status CreateGeneralDataTable(Db& db);
Status CreateHolidaysTable(Db& db);
Status CreateCompatibleCallTypesTable(Db& db);
Status CreateCalendarFormatTable(Db& db);
Status CreateAlwaysOrNeverAssignTable(Db& db);
Status CreateNotSameNightTable(Db& db);
Status CreateTemporaryPeopleDatesTable(Db& db);
Status CreateSubsetsTable(Db& db);
Status CreateCallTypeDatesTable(Db& db);
Status CreateSpecialLinksTable(Db& db);
Status CreateSpecialLinksPeopleTable(Db& db);
Status CreateNotSameDayOrNightTable(Db& db);

// Checks that the open file holds the objects this program's schema makes for a file of `version`,
// as that schema defines them, and nothing else: the tables made by then with the columns they had
// by then, in any order (an upgraded table has its added columns last), each column and table with
// no constraint, type, default, collation or key of its own, and the three indexes on their
// tables, plain, over their one column, with no condition. A trigger, a view, any other table or
// index (a key's index included), a definition of its own or a table, column or index the file
// lacks is an error that names it. The file is only read.
Status CheckSchemaObjects(Db& db, int version);

// The schema version the open file records in its version row (location 0, item 0): the first such
// row's number rounded half to even and held within the range of int; kVersionWithoutRow when
// there is none.
Result<int> ReadSchemaVersion(Db& db);
// Writes the schema version row with `version`: updates the first such row, or adds one when there
// is none.
Status WriteSchemaVersion(Db& db, int version);
// Adds a password history row (location 4, the next item number, `oldPassword`, "Old Password")
// to the GeneralData of the attached database `schema` ("main" or an attached name from code).
Status AddPasswordHistoryRow(Db& db, const char* schema, std::string_view oldPassword);

// Builds a complete new database in store.folder: the 21 tables, their indexes, the nine holidays
// and the version row 570; keyed with store.sLogonPassword and, when that is set, holding the first
// password history row (location 4, item 1, empty text). It is built under a temporary name and
// renamed to VDb.mdb only when complete, never over an existing file; on success it is left open
// exclusively as store.dbMain and sOpenPassword and sPriorPassword are the logon password. On
// failure nothing is left behind, dbMain is closed and the engine's or the system's error returned.
Status CreateNewDatabase(DataStore& store);

}  // namespace veltrano
