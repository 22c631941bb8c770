/*
 * Keeps the database schema as constant column lists, makes the CREATE text of tables and indexes
 * from them, builds new database files and checks an opened file against the schema of a given
 * version. A new file goes kTables through TableSql and ColumnSql into CreateTable, the
 * Create…Table functions in kCreators order, BuildNewFile and CreateNewDatabase. The check reads
 * sqlite_master in CheckSchemaObjects, uses kHistory (TableOfVersion, IsColumnOfVersion) to decide
 * which tables and columns the version has, and compares texts word by word through SqlWords. The
 * version itself lives in the first GeneralData row whose LocationID and ItemID are 0, read and
 * written by ReadSchemaVersion and WriteSchemaVersion.
 */
#include "store/db/Schema.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/BasicMath.h"
#include "store/DataStore.h"
#include "store/db/DatabaseFile.h"
#include "store/db/FileOps.h"

namespace veltrano {

namespace {

using enum ColumnType;

// clang-format off
constexpr ColumnDef kPeopleData[] = {
    {"PersonID", Integer},       {"Person", Text},           {"PActive", Integer},        {"FTE", Integer},
    {"VacationMax", Integer},    {"VacationMin", Integer},   {"Temporary", Text},         {"Active_Holidays", Text},
    {"Active_Sundays", Text},    {"Active_Mondays", Text},   {"Active_Tuesdays", Text},   {"Active_Wednesdays", Text},
    {"Active_Thursdays", Text},  {"Active_Fridays", Text},   {"Active_Saturdays", Text},
    {"Active_Holiday_Inactive_Day", Text},
};

constexpr ColumnDef kCallTypeData[] = {
    {"CTID", Integer},       {"CTName", Text},         {"CWActive", Integer},   {"CWCall", Integer},
    {"CWShift", Integer},    {"CWNumP", Integer},      {"AcHol", Integer},      {"AcSun", Integer},
    {"AcMon", Integer},      {"AcTue", Integer},       {"AcWed", Integer},      {"AcThu", Integer},
    {"AcFri", Integer},      {"AcSat", Integer},       {"LHol", Integer},       {"LSun", Integer},
    {"LMon", Integer},       {"LTue", Integer},        {"LWed", Integer},       {"LThu", Integer},
    {"LFri", Integer},       {"LSat", Integer},        {"LMonHol", Integer},    {"LTueHol", Integer},
    {"LWedHol", Integer},    {"LThuHol", Integer},     {"LThuAndFriHol", Integer}, {"LFriHol", Integer},
    {"LSatHol", Integer},    {"LSunHol", Integer},     {"LTueMonHol", Integer}, {"EqualCode", Integer},
    {"Group", Integer},      {"CWMinNumP", Integer},   {"ByAssignmentOnly", Integer}, {"Priority", Integer},
    {"Subset", Integer},     {"TimeLimited", Integer},
};

constexpr ColumnDef kCallTypePeople[] = {
    {"CTID", Integer}, {"PersonID", Integer}, {"ActivePCT", Integer}, {"MaxDaysPCT", Integer}, {"PercentPCT", Integer},
};

// Concatenates fixed arrays at compile time into one of their summed length, keeping the order of
// the arguments: Join(kCallTypeKeys, kStatColumns, kCumulativeEnd) has 2 + 16 + 1 = 19 columns.
template <std::size_t... N>
constexpr auto Join(const std::array<ColumnDef, N>&... parts) {
    // Value-initialized so the array is a constant expression before it is filled; std::copy
    // returns the end of what it wrote, which the comma fold passes on to the next part.
    std::array<ColumnDef, (N + ...)> out{};
    auto at = out.begin();
    ((at = std::copy(parts.begin(), parts.end(), at)), ...);
    return out;
}

// The statistics columns stand at positions 3 to 18 of all four tables: the rebuild of the
// cumulative statistics reads the monthly tables by position.
constexpr auto kStatColumns = std::to_array<ColumnDef>({
    {"HolAv", Double}, {"HolT", Double}, {"SunAv", Double}, {"SunT", Double}, {"MonAv", Double}, {"MonT", Double},
    {"TueAv", Double}, {"TueT", Double}, {"WedAv", Double}, {"WedT", Double}, {"ThuAv", Double}, {"ThuT", Double},
    {"FriAv", Double}, {"FriT", Double}, {"SatAv", Double}, {"SatT", Double},
});
// The cumulative tables end with DataValid alone; the monthly ones with Year, Month, DataValid and
// EntryDate after the statistics.
constexpr auto kCumulativeEnd = std::to_array<ColumnDef>({{"DataValid", Integer}});
constexpr auto kMonthlyEnd = std::to_array<ColumnDef>({
    {"Year", Integer}, {"Month", Integer}, {"DataValid", Integer}, {"EntryDate", Date},
});
constexpr auto kCallTypeKeys = std::to_array<ColumnDef>({{"CTID", Integer}, {"PersonID", Integer}});
constexpr auto kGroupKeys = std::to_array<ColumnDef>({{"GroupID", Integer}, {"PersonID", Integer}});

// Each statistics table is two key columns, the sixteen statistics (positions 3 to 18, counting
// from 1) and an end: 19 columns for the cumulative tables, 22 for the monthly ones.
constexpr auto kCallStat = Join(kCallTypeKeys, kStatColumns, kCumulativeEnd);
constexpr auto kMonthStat = Join(kCallTypeKeys, kStatColumns, kMonthlyEnd);
constexpr auto kGroupCallStat = Join(kGroupKeys, kStatColumns, kCumulativeEnd);
constexpr auto kGroupMonthStat = Join(kGroupKeys, kStatColumns, kMonthlyEnd);

constexpr ColumnDef kCall[] = {
    {"CallDate", Date}, {"CTID", Integer}, {"PersonID", Integer}, {"Holiday", Integer}, {"DataValid", Integer},
    {"EntryDate", Date},
};
// The only table with Integer16 and Text12 columns, which ColumnSql gives narrower checks than
// Integer and Text.
constexpr ColumnDef kReqAssnTbl[] = {
    {"DateRA", Date}, {"PersonID", Integer16}, {"ReqAssn", Text12}, {"DateTimeRec", Date},
};
constexpr ColumnDef kGeneralData[] = {
    {"LocationID", Integer}, {"ItemID", Integer}, {"NumericData", Double},
    {"StringData", Text},    {"DateData", Date},  {"Comment", Text},
};
constexpr ColumnDef kHolidays[] = {
    {"HolidayID", Integer}, {"HolidayName", Text},       {"Month", Integer},
    {"Year", Integer},      {"DayOfMonth", Integer},     {"DayOfWeek", Integer},
    {"NumberOfDayOfWeek", Integer}, {"Offset", Integer}, {"Active", Integer},
};
constexpr ColumnDef kCompatibleCallTypes[] = {{"DAYCTID", Integer}, {"NIGHTCTID", Integer}, {"COMPATIBLE", Integer}};
constexpr ColumnDef kCalendarFormat[] = {
    {"CTID", Integer}, {"Print", Text}, {"CalendarNumber", Integer}, {"LineNumber", Integer},
};
constexpr ColumnDef kAlwaysOrNeverAssign[] = {
    {"PersonID", Integer}, {"CTID", Integer}, {"Holiday0_Day1to7", Integer},
    {"Always1_Never2_NeverNotEligible3", Integer}, {"Occurrence_of_Day", Text},
};
constexpr ColumnDef kPersonPair[] = {{"PersonID_One", Integer}, {"PersonID_Two", Integer}};
constexpr ColumnDef kTemporaryPeopleDates[] = {
    {"PersonID", Integer}, {"StartDate", Date}, {"EndDate", Date}, {"EntryDate", Date},
};
constexpr ColumnDef kSubsets[] = {{"SubsetCallID", Integer}, {"SetCallID", Integer}, {"Option", Integer}};
constexpr ColumnDef kCallTypeDates[] = {
    {"CTID", Integer}, {"StartDate", Date}, {"EndDate", Date}, {"EntryDate", Date},
};
constexpr ColumnDef kSpecialLinks[] = {
    {"LinkID", Integer},           {"ReferenceCallID", Integer},   {"LinkedCallID", Integer},
    {"ReferenceCallDayOfWeek", Integer}, {"LinkVector", Integer},  {"Bidirectional", Integer},
    {"Default", Integer},          {"DoNotViolateSpacing", Integer}, {"LinkWithManualAssignment", Integer},
    {"SourceLinkHoliday", Integer}, {"DestinationLinkHoliday", Integer},
};
constexpr ColumnDef kSpecialLinksPeople[] = {{"LinkID", Integer}, {"PersonID", Integer}};

// The order here is the order of the missing-table check in CheckSchemaObjects. FindSchemaTable
// returns the first exact match and TableOfVersion the first case-blind one, so each name must
// appear once.
constexpr TableDef kTables[] = {
    {"PeopleData", kPeopleData},
    {"CallTypeData", kCallTypeData},
    {"CallType_People", kCallTypePeople},
    {"CallStat", kCallStat},
    {"MonthStat", kMonthStat},
    {"GroupCallStat", kGroupCallStat},
    {"GroupMonthStat", kGroupMonthStat},
    {"Call", kCall},
    {"ReqAssnTbl", kReqAssnTbl},
    {"GeneralData", kGeneralData},
    {"Holidays", kHolidays},
    {"CompatibleCallTypes", kCompatibleCallTypes},
    {"CalendarFormat", kCalendarFormat},
    {"AlwaysOrNeverAssign", kAlwaysOrNeverAssign},
    {"NotSameNight", kPersonPair},
    {"TemporaryPeopleDates", kTemporaryPeopleDates},
    {"Subsets", kSubsets},
    {"CallTypeDates", kCallTypeDates},
    {"SpecialLinks", kSpecialLinks},
    {"SpecialLinks_People", kSpecialLinksPeople},
    {"NotSameDayOrNight", kPersonPair},
};

// One default row of Holidays; its fields are bound in this order to the nine columns that
// CreateHolidaysTable inserts.
struct DefaultHoliday {
    int id;
    const char* name;
    int month, year, dayOfMonth, dayOfWeek, numberOfDayOfWeek, offset, active;
};

// Inserted, each as written, into the Holidays table of every new file.
constexpr DefaultHoliday kDefaultHolidays[] = {
    {1, "NEW YEAR'S DAY", 1, 0, 1, 0, 0, 0, 1},     {2, "ML KING DAY", 1, 0, 0, 2, 3, 0, 1},
    {3, "PRESIDENT'S DAY", 2, 0, 0, 2, 3, 0, 1},    {4, "MEMORIAL DAY", 5, 0, 0, 2, -1, 0, 1},
    {5, "INDEPENDENCE DAY", 7, 0, 4, 0, 0, 0, 1},   {6, "LABOR DAY", 9, 0, 0, 2, 1, 0, 1},
    {7, "THANKSGIVING DAY", 11, 0, 0, 5, 4, 0, 1},  {8, "THANKSGIVING + 1", 11, 0, 0, 5, 4, 1, 1},
    {9, "CHRISTMAS DAY", 12, 0, 25, 0, 0, 0, 1},
};
// clang-format on

std::string Quoted(std::string_view identifier) {
    // Quoting makes names that are SQL keywords, such as Group, Default and Offset, read as
    // identifiers.
    return "\"" + std::string(identifier) + "\"";
}

// The CREATE text of `table` with `columns` in that order. A table the upgrades added columns to
// reads the same with its columns in the file's order: the engine appends the text of each added
// column, as ColumnSql gives it, to the table's text.
std::string TableSql(const TableDef& table, std::span<const ColumnDef* const> columns) {
    // For CompatibleCallTypes this gives CREATE TABLE "CompatibleCallTypes" ("DAYCTID" INTEGER
    // CHECK ("DAYCTID" BETWEEN -2147483648 AND 2147483647), …), each column's text from ColumnSql,
    // joined by ", ".
    std::string sql = "CREATE TABLE " + Quoted(table.name) + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) sql += ", ";
        sql += ColumnSql(*columns[i]);
    }
    return sql + ")";
}

// An index on one column of one table; kIndexes lists every index a file may hold.
struct IndexDef {
    const char* name;
    const char* table;
    const char* column;
};
constexpr IndexDef kIndexes[] = {
    {"CallDate_Idx", "Call", "CallDate"},
    {"DateRA", "ReqAssnTbl", "DateRA"},
    {"DateTimeRec", "ReqAssnTbl", "DateTimeRec"},
};

// For CallDate_Idx: CREATE INDEX "CallDate_Idx" ON "Call" ("CallDate"). CheckSchemaObjects
// compares a file's index text with this one.
std::string IndexSql(const IndexDef& index) {
    return "CREATE INDEX " + Quoted(index.name) + " ON " + Quoted(index.table) + " (" + Quoted(index.column) + ")";
}

// Creates the table with every column of its current definition, in definition order; a name not
// in kTables is an error with code 0 and nothing is executed.
Status CreateTable(Db& db, std::string_view name) {
    const TableDef* table = FindSchemaTable(name);
    if (!table) return Error{0, "Unknown table " + std::string(name)};
    std::vector<const ColumnDef*> columns;
    for (const ColumnDef& c : table->columns) columns.push_back(&c);
    return db.exec(TableSql(*table, columns));
}

// The index is found by exact name; an unknown name is an error and no statement runs.
Status CreateIndex(Db& db, std::string_view name) {
    for (const IndexDef& index : kIndexes) {
        if (name == index.name) return db.exec(IndexSql(index));
    }
    return Error{0, "Unknown index " + std::string(name)};
}

using Creator = Status (*)(Db&);

// The order in which BuildNewFile creates the tables; each function creates one table of kTables,
// some with its indexes or default rows.
constexpr Creator kCreators[] = {
    CreatePeopleDataTable,        CreateCallTypeDataTable,
    CreateCallTypePeopleTable,    CreateCallStatTable,
    CreateMonthStatTable,         CreateGroupCallStatTable,
    CreateGroupMonthStatTable,    CreateCallTable,
    CreateReqAssnTable,           CreateGeneralDataTable,
    CreateHolidaysTable,          CreateCompatibleCallTypesTable,
    CreateCalendarFormatTable,    CreateAlwaysOrNeverAssignTable,
    CreateNotSameNightTable,      CreateTemporaryPeopleDatesTable,
    CreateSubsetsTable,           CreateCallTypeDatesTable,
    CreateSpecialLinksTable,      CreateSpecialLinksPeopleTable,
    CreateNotSameDayOrNightTable,
};
// Only the counts are compared: a creator missing from the list fails to compile, while the order
// and which table each creates are checked only by the functions' bodies.
static_assert(std::size(kCreators) == std::size(kTables));

// Everything a new file holds, in one transaction so that a failure leaves an empty file.
Status BuildNewFile(Db& db, bool withPassword) {
    // Any VELTRANO_TRY below returns before commit, so a failed step leaves nothing committed.
    Transaction tx(db);
    VELTRANO_TRY(tx.begun());
    for (Creator create : kCreators) VELTRANO_TRY(create(db));
    // The version row is written in the same transaction, so a new file records
    // kCurrentSchemaVersion from the start.
    VELTRANO_TRY(WriteSchemaVersion(db, kCurrentSchemaVersion));
    // The file carries the logon password from its first byte: the history shows it had none before.
    if (withPassword) VELTRANO_TRY(AddPasswordHistoryRow(db, "main", ""));
    return tx.commit();
}

}  // namespace

// A view of a static array: it stays valid for the whole run.
std::span<const TableDef> SchemaTables() {
    return kTables;
}

// Makes the table with its current columns, the same text a new file gets.
Status CreateSchemaTable(Db& db, std::string_view name) {
    return CreateTable(db, name);
}

// Exact, case-sensitive comparison, unlike SameName; nullptr for a name not in kTables.
const TableDef* FindSchemaTable(std::string_view name) {
    for (const TableDef& t : kTables) {
        if (name == t.name) return &t;
    }
    return nullptr;
}

// Example: the Integer16 column PersonID gives "PersonID" INTEGER CHECK ("PersonID" BETWEEN -32768
// AND 32767). Integer checks the 32-bit signed range, Text and Text12 check length against
// TextColumnLength of their type, Double and Date carry no check.
std::string ColumnSql(const ColumnDef& column) {
    const std::string q = Quoted(column.name);
    switch (column.type) {
        case Integer:
            return q + " INTEGER CHECK (" + q + " BETWEEN -2147483648 AND 2147483647)";
        case Integer16:
            return q + " INTEGER CHECK (" + q + " BETWEEN -32768 AND 32767)";
        case Text:
        case Text12:
            return q + " TEXT CHECK (length(" + q + ") <= " + std::to_string(TextColumnLength(column.type)) + ")";
        case Double:
            return q + " REAL";
        case Date:
            return q + " TEXT";
    }
    // Reached only by a ColumnType value the switch does not name: the bare quoted name.
    return q;
}

// The added column's text is the one ColumnSql gives, so the stored table text still matches
// TableSql with the columns in the file's order. An unknown table or column is an error and
// nothing is altered.
Status AddSchemaColumn(Db& db, std::string_view table, std::string_view column) {
    const TableDef* def = FindSchemaTable(table);
    if (def) {
        for (const ColumnDef& c : def->columns) {
            if (column == c.name) return db.exec("ALTER TABLE " + Quoted(def->name) + " ADD COLUMN " + ColumnSql(c));
        }
    }
    return Error{0, "Unknown column " + std::string(table) + "." + std::string(column)};
}

Status CreatePeopleDataTable(Db& db) {
    return CreateTable(db, "PeopleData");
}
Status CreateCallTypeDataTable(Db& db) {
    return CreateTable(db, "CallTypeData");
}
Status CreateCallTypePeopleTable(Db& db) {
    return CreateTable(db, "CallType_People");
}
Status CreateCallStatTable(Db& db) {
    return CreateTable(db, "CallStat");
}
Status CreateMonthStatTable(Db& db) {
    return CreateTable(db, "MonthStat");
}
Status CreateGroupCallStatTable(Db& db) {
    return CreateTable(db, "GroupCallStat");
}
Status CreateGroupMonthStatTable(Db& db) {
    return CreateTable(db, "GroupMonthStat");
}

// The index is made right after its table, within the caller's transaction.
Status CreateCallTable(Db& db) {
    VELTRANO_TRY(CreateTable(db, "Call"));
    return CreateIndex(db, "CallDate_Idx");
}

Status CreateReqAssnTable(Db& db) {
    VELTRANO_TRY(CreateTable(db, "ReqAssnTbl"));
    VELTRANO_TRY(CreateIndex(db, "DateRA"));
    return CreateIndex(db, "DateTimeRec");
}

Status CreateGeneralDataTable(Db& db) {
    return CreateTable(db, "GeneralData");
}

Status CreateHolidaysTable(Db& db) {
    VELTRANO_TRY(CreateTable(db, "Holidays"));
    // Month, Year and Offset are quoted in this text as in the column definitions.
    auto st = db.prepare(
        "INSERT INTO Holidays (HolidayID, HolidayName, \"Month\", \"Year\", DayOfMonth, DayOfWeek, "
        "NumberOfDayOfWeek, \"Offset\", Active) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    for (const DefaultHoliday& h : kDefaultHolidays) {
        // The parameters 1 to 9 follow the column list above and the field order of
        // DefaultHoliday.
        st.bind(1, h.id).bind(2, h.name).bind(3, h.month).bind(4, h.year).bind(5, h.dayOfMonth);
        st.bind(6, h.dayOfWeek).bind(7, h.numberOfDayOfWeek).bind(8, h.offset).bind(9, h.active);
        VELTRANO_TRY(st.run());
        // Reset after each run so the same prepared statement can be bound and run for the next
        // holiday.
        st.reset();
    }
    return Ok();
}

Status CreateCompatibleCallTypesTable(Db& db) {
    return CreateTable(db, "CompatibleCallTypes");
}
Status CreateCalendarFormatTable(Db& db) {
    return CreateTable(db, "CalendarFormat");
}
Status CreateAlwaysOrNeverAssignTable(Db& db) {
    return CreateTable(db, "AlwaysOrNeverAssign");
}
Status CreateNotSameNightTable(Db& db) {
    return CreateTable(db, "NotSameNight");
}
Status CreateTemporaryPeopleDatesTable(Db& db) {
    return CreateTable(db, "TemporaryPeopleDates");
}
Status CreateSubsetsTable(Db& db) {
    return CreateTable(db, "Subsets");
}
Status CreateCallTypeDatesTable(Db& db) {
    return CreateTable(db, "CallTypeDates");
}
Status CreateSpecialLinksTable(Db& db) {
    return CreateTable(db, "SpecialLinks");
}
Status CreateSpecialLinksPeopleTable(Db& db) {
    return CreateTable(db, "SpecialLinks_People");
}
Status CreateNotSameDayOrNightTable(Db& db) {
    return CreateTable(db, "NotSameDayOrNight");
}

namespace {

// Each entry is the version from which a table (column nullptr) or a column exists. Tables and
// columns that appear nowhere here exist in every version. Example: at version 400 the table
// Subsets exists (400 is not below 400), while CallTypeData's TimeLimited (501) does not.
constexpr SchemaAddition kHistory[] = {
    {220, "CalendarFormat", nullptr, 0, nullptr},
    {220, "AlwaysOrNeverAssign", nullptr, 0, nullptr},
    {220, "NotSameNight", nullptr, 0, nullptr},
    {230, "CallTypeData", "ByAssignmentOnly", 0, nullptr},
    // Each type's priority then starts as its identifier (UpgradeSchema).
    {300, "CallTypeData", "Priority", 0, nullptr},
    // A part-time person's share of each type then starts as the person's share of full time.
    {300, "CallType_People", "PercentPCT", 100, nullptr},
    {300, "PeopleData", "Temporary", 0, "N"},
    {300, "TemporaryPeopleDates", nullptr, 0, nullptr},
    {400, "Subsets", nullptr, 0, nullptr},
    {400, "CallTypeData", "Subset", 0, nullptr},
    {500, "AlwaysOrNeverAssign", "Occurrence_of_Day", 0, "First Second Third Fourth Fifth"},
    // The person flags (a new file has the first one last).
    {500, "PeopleData", "Active_Holiday_Inactive_Day", 0, "Y"},
    {500, "PeopleData", "Active_Holidays", 0, "Y"},
    {500, "PeopleData", "Active_Sundays", 0, "Y"},
    {500, "PeopleData", "Active_Mondays", 0, "Y"},
    {500, "PeopleData", "Active_Tuesdays", 0, "Y"},
    {500, "PeopleData", "Active_Wednesdays", 0, "Y"},
    {500, "PeopleData", "Active_Thursdays", 0, "Y"},
    {500, "PeopleData", "Active_Fridays", 0, "Y"},
    {500, "PeopleData", "Active_Saturdays", 0, "Y"},
    {500, "CallStat", "DataValid", 1, nullptr},
    {500, "GroupCallStat", "DataValid", 1, nullptr},
    {501, "CallTypeDates", nullptr, 0, nullptr},
    {501, "CallTypeData", "TimeLimited", 0, nullptr},
    {570, "SpecialLinks", nullptr, 0, nullptr},
    {570, "SpecialLinks_People", nullptr, 0, nullptr},
    {570, "NotSameDayOrNight", nullptr, 0, nullptr},
};

// Identifiers are the same to the engine whatever their case.
bool SameName(std::string_view a, std::string_view b) {
    // ASCII case folding with std::tolower on unsigned values: "callDate" and "CALLDATE" match;
    // strings of different length never do.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The table of the schema of `version` that the engine takes `name` for; nullptr when there is none.
const TableDef* TableOfVersion(std::string_view name, int version) {
    for (const SchemaAddition& a : kHistory) {
        // A whole-table entry whose version is above `version` hides the table: "specialLinks" at
        // version 500 gives nullptr, at 570 the SpecialLinks definition.
        if (!a.column && SameName(name, a.table) && version < a.version) return nullptr;
    }
    for (const TableDef& t : kTables) {
        if (SameName(name, t.name)) return &t;
    }
    return nullptr;
}

bool IsColumnOfVersion(const TableDef& table, const ColumnDef& column, int version) {
    for (const SchemaAddition& a : kHistory) {
        // The first entry naming this table and column decides; a column with no entry belongs to
        // every version.
        if (a.column && SameName(table.name, a.table) && SameName(column.name, a.column)) return version >= a.version;
    }
    return true;
}

// The words of a CREATE text as the engine reads them, so that two texts that make the same
// object compare equal: white space dropped, words and quoted names in one case (the engine
// ignores their case), a quoted name kept apart from a bare word, a string as written. Any other
// character stands for itself, a comment's included: text that the engine skips makes the two
// differ, so nothing can hide in it.
std::vector<std::string> SqlWords(std::string_view sql) {
    auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    auto isWordChar = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
    };
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            ++i;
        } else if (c == '"' || c == '`' || c == '[' || c == '\'') {
            // A doubled closing quote stands for one quote character inside the name or string;
            // brackets have no such doubling. A quote left open takes the rest of the text.
            const char close = c == '[' ? ']' : c;
            std::string text(1, c == '\'' ? '\'' : '"');
            std::size_t j = i + 1;
            for (; j < sql.size(); ++j) {
                if (sql[j] != close) {
                    text += sql[j];
                } else if (close != ']' && j + 1 < sql.size() && sql[j + 1] == close) {
                    text += sql[++j];  // a doubled quote inside
                } else {
                    break;
                }
            }
            // Strings keep their case; identifiers are folded to lower case.
            words.push_back(c == '\'' ? text : lower(text));
            i = j + 1;
        } else if (isWordChar(c)) {
            std::size_t j = i;
            while (j < sql.size() && isWordChar(sql[j])) ++j;
            words.push_back(lower(std::string(sql.substr(i, j - i))));
            i = j;
        } else {
            // Every other character is a word of its own, so -2147483648 reads as "-" then
            // "2147483648", and ( and , stand apart.
            words.emplace_back(1, c);
            ++i;
        }
    }
    return words;
}

bool SameDefinition(std::string_view made, std::string_view found) {
    return SqlWords(made) == SqlWords(found);
}

// One row of sqlite_master: its type, its name, the table it belongs to and its CREATE text.
struct SchemaObject {
    std::string type, name, table, sql;
};

std::string NotMadeError(const SchemaObject& object) {
    return "The file holds the " + object.type + " '" + object.name + "', which Veltrano does not make.";
}

// The program reads and writes every column by its name, and the upgrades append the columns they
// add, so the file's own column order is the one the table's text is made in.
Status CheckTableDefinition(Db& db, const TableDef& table, const SchemaObject& object, int version) {
    std::vector<const ColumnDef*> columns;
    auto st = db.prepare("SELECT name FROM pragma_table_xinfo(?1) ORDER BY cid");
    st.bind(1, object.name);
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) -> Status {
        const std::string name = row.text(0);
        for (const ColumnDef& c : table.columns) {
            if (SameName(name, c.name) && IsColumnOfVersion(table, c, version)) {
                columns.push_back(&c);
                return Ok();
            }
        }
        return Error{
            0, "The file's table '" + object.name + "' holds the column '" + name + "', which Veltrano does not make."};
    }));
    // How many columns the version has; fewer found than this means a column is lacking.
    const auto made = std::count_if(table.columns.begin(), table.columns.end(),
                                    [&](const ColumnDef& c) { return IsColumnOfVersion(table, c, version); });
    if (std::cmp_not_equal(columns.size(), made)) {
        return Error{0, "The file's table '" + object.name + "' lacks a column that Veltrano makes."};
    }
    // The expected text is rebuilt with the columns in the file's own order, so only a table whose
    // text differs in anything besides case, spacing and quote style fails here.
    if (!SameDefinition(TableSql(table, columns), object.sql)) {
        return Error{0, "The file's table '" + object.name + "' is not defined as Veltrano defines it."};
    }
    return Ok();
}

}  // namespace

std::span<const SchemaAddition> SchemaHistory() {
    return kHistory;
}

// Every object in sqlite_master must be a table the version has, defined as TableSql makes it, or
// one of kIndexes on such a table; any other type, such as a view or trigger, is an error. Then
// every table and index of the version must be present. The first failure is returned.
Status CheckSchemaObjects(Db& db, int version) {
    std::vector<SchemaObject> objects;
    {
        // Every row is read into `objects` before the checks, which prepare statements of their
        // own.
        auto st = db.prepare("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid");
        VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) {
            objects.push_back({row.text(0), row.text(1), row.text(2), row.text(3)});
        }));
    }
    for (const SchemaObject& object : objects) {
        if (object.type == "table") {
            const TableDef* table = TableOfVersion(object.name, version);
            if (!table) return Error{0, NotMadeError(object)};
            VELTRANO_TRY(CheckTableDefinition(db, *table, object, version));
        } else if (object.type == "index") {
            // An index must match both its name and its table to count as one of kIndexes.
            const auto index = std::find_if(std::begin(kIndexes), std::end(kIndexes), [&](const IndexDef& i) {
                return SameName(object.name, i.name) && SameName(object.table, i.table);
            });
            if (index == std::end(kIndexes) || !TableOfVersion(object.table, version)) {
                return Error{0, NotMadeError(object)};
            }
            if (!SameDefinition(IndexSql(*index), object.sql)) {
                return Error{0, "The file's index '" + object.name + "' is not defined as Veltrano defines it."};
            }
        } else {
            return Error{0, NotMadeError(object)};
        }
    }
    // A table or index of that version that the file lacks: the program's reads and writes would
    // fail on the one, and its upgrade makes neither again.
    auto has = [&](const char* type, const char* name) {
        // The type is compared exactly, the name without regard to case.
        return std::any_of(objects.begin(), objects.end(),
                           [&](const SchemaObject& o) { return o.type == type && SameName(o.name, name); });
    };
    for (const TableDef& table : kTables) {
        if (TableOfVersion(table.name, version) && !has("table", table.name)) {
            return Error{0, "The file lacks the table '" + std::string(table.name) + "' that Veltrano makes."};
        }
    }
    for (const IndexDef& index : kIndexes) {
        if (TableOfVersion(index.table, version) && !has("index", index.name)) {
            return Error{0, "The file lacks the index '" + std::string(index.name) + "' that Veltrano makes."};
        }
    }
    return Ok();
}

namespace {

// The first version row: its rowid and number, on the statement's row when there is one.
constexpr char kFirstVersionRowSql[] =
    "SELECT rowid, NumericData FROM GeneralData WHERE LocationID = ?1 AND ItemID = ?1 ORDER BY rowid LIMIT 1";

}  // namespace

// A file without a version row gives kVersionWithoutRow. NumericData is rounded by RoundHalfEven
// and clamped to the int range: a stored 5e9 gives INT_MAX.
Result<int> ReadSchemaVersion(Db& db) {
    auto st = db.prepare(kFirstVersionRowSql);
    st.bind(1, 0);
    auto r = st.step();
    if (!r) return r.error();
    if (*r == Step::Done) return kVersionWithoutRow;
    const double v = RoundHalfEven(st.dbl(1));
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

Status WriteSchemaVersion(Db& db, int version) {
    auto first = db.prepare(kFirstVersionRowSql);
    first.bind(1, 0);
    auto r = first.step();
    if (!r) return r.error();
    // The rowid is kept so the update below touches only the first version row and leaves any
    // later ones as they are.
    const std::optional<std::int64_t> row = *r == Step::Row ? std::optional(first.int64(0)) : std::nullopt;
    first.reset();  // done reading before the write
    if (row) {
        return db.prepare("UPDATE GeneralData SET NumericData = ?1 WHERE rowid = ?2")
            .bind(1, static_cast<double>(version))
            .bind(2, *row)
            .run();
    }
    // Without a version row, one is inserted with LocationID and ItemID 0, the version as a number
    // and the comment "Database Version".
    return db.prepare("INSERT INTO GeneralData (LocationID, ItemID, NumericData, Comment) VALUES (?1, ?1, ?2, ?3)")
        .bind(1, 0)
        .bind(2, static_cast<double>(version))
        .bind(3, "Database Version")
        .run();
}

// `schema` names the attached database whose GeneralData gets the row. The new row's ItemID is the
// count of rows with LocationID 4 plus one: with two such rows it is 3. The old password goes into
// StringData.
Status AddPasswordHistoryRow(Db& db, const char* schema, std::string_view oldPassword) {
    const std::string table = Quoted(schema) + ".GeneralData";
    auto count = db.prepare("SELECT count(*) FROM " + table + " WHERE LocationID = ?1");
    count.bind(1, 4);
    auto r = count.step();
    if (!r) return r.error();
    const std::int64_t item = count.int64(0) + 1;
    count.reset();  // done reading before the write
    return db.prepare("INSERT INTO " + table + " (LocationID, ItemID, StringData, Comment) VALUES (?1, ?2, ?3, ?4)")
        .bind(1, 4)
        .bind(2, item)
        .bind(3, oldPassword)
        .bind(4, "Old Password")
        .run();
}

// Builds the new file under BuildingPath, renames it to the database path only when complete, then
// opens it as the store's database. A building file (and its journal) left by an earlier attempt
// is removed first; on any failure the building file is removed and the error returned.
Status CreateNewDatabase(DataStore& store) {
    // The store's current database is closed before anything on disk is touched.
    store.dbMain.close();
    FileOps& ops = SystemFileOps();
    const std::filesystem::path target = DatabasePath(store);
    const std::filesystem::path building = BuildingPath(target);
    VELTRANO_TRY(ops.removeWithJournal(building));
    {
        auto db = Db::open(building.string(), store.sLogonPassword, OpenMode::Create);
        // A failed open takes the same clean-up path as a failed build.
        Status built = db ? BuildNewFile(*db, !store.sLogonPassword.empty()) : Status(db.error());
        // Closed before the file is renamed or removed, on success and on failure alike.
        if (db) db->close();
        if (!built) {
            (void)ops.removeWithJournal(building);
            return built;
        }
    }
    // Without replace, an existing database at the target path makes the rename fail with EEXIST
    // and stays as it was, while the building file is removed.
    if (Status placed = ops.rename(building, target, /*replace=*/false); !placed) {
        (void)ops.removeWithJournal(building);
        return placed;
    }
    // Opened again under its final name in ReadWrite mode with the same password it was created
    // with.
    auto db = Db::open(target.string(), store.sLogonPassword, OpenMode::ReadWrite);
    if (!db) return db.error();
    store.dbMain = std::move(*db);
    // Both stored passwords become the logon password the file was created with.
    store.sOpenPassword = store.sLogonPassword;
    store.sPriorPassword = store.sLogonPassword;
    return Ok();
}

}  // namespace veltrano
