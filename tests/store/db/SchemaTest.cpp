#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "store/OpenDatabase.h"
#include "store/db/DatabaseFile.h"
#include "store/db/Schema.h"
#include "support/StoreFixture.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using test::StoreFixture;

// "Name T" pairs of one table as the file holds them (I = INTEGER, T = TEXT, R = REAL).
std::string ColumnsOf(Db& db, const std::string& table) {
    std::string out;
    auto st = db.prepare("SELECT name, type FROM pragma_table_info(?1) ORDER BY cid");
    st.bind(1, table);
    // The loop ends on the first step result that is not a row.
    while (*st.step() == Step::Row) {
        if (!out.empty()) out += ", ";
        // Only the first letter of the declared type is kept, so the row ("PersonID", "INTEGER")
        // appends "PersonID I".
        out += st.text(0) + " " + st.text(1).substr(0, 1);
    }
    return out;
}

// The string is pre-sized with NUL bytes, so a file shorter than n leaves the tail as zeros rather
// than failing.
std::string FileStart(const std::filesystem::path& file, std::size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    return s;
}

// The sixteen statistics columns shared by CallStat, MonthStat, GroupCallStat and GroupMonthStat,
// spliced into their expected column lists below.
const std::string kStats =
    "HolAv R, HolT R, SunAv R, SunT R, MonAv R, MonT R, TueAv R, TueT R, WedAv R, WedT R, "
    "ThuAv R, ThuT R, FriAv R, FriT R, SatAv R, SatT R";

// The 21 tables in creation order with their columns in order.
const std::vector<std::pair<std::string, std::string>> kExpectedTables = {
    {"PeopleData",
     "PersonID I, Person T, PActive I, FTE I, VacationMax I, VacationMin I, Temporary T, "
     "Active_Holidays T, Active_Sundays T, Active_Mondays T, Active_Tuesdays T, Active_Wednesdays T, "
     "Active_Thursdays T, Active_Fridays T, Active_Saturdays T, Active_Holiday_Inactive_Day T"},
    {"CallTypeData",
     "CTID I, CTName T, CWActive I, CWCall I, CWShift I, CWNumP I, AcHol I, AcSun I, AcMon I, "
     "AcTue I, AcWed I, AcThu I, AcFri I, AcSat I, LHol I, LSun I, LMon I, LTue I, LWed I, LThu I, "
     "LFri I, LSat I, LMonHol I, LTueHol I, LWedHol I, LThuHol I, LThuAndFriHol I, LFriHol I, "
     "LSatHol I, LSunHol I, LTueMonHol I, EqualCode I, Group I, CWMinNumP I, ByAssignmentOnly I, "
     "Priority I, Subset I, TimeLimited I"},
    {"CallType_People", "CTID I, PersonID I, ActivePCT I, MaxDaysPCT I, PercentPCT I"},
    {"CallStat", "CTID I, PersonID I, " + kStats + ", DataValid I"},
    {"MonthStat", "CTID I, PersonID I, " + kStats + ", Year I, Month I, DataValid I, EntryDate T"},
    {"GroupCallStat", "GroupID I, PersonID I, " + kStats + ", DataValid I"},
    {"GroupMonthStat", "GroupID I, PersonID I, " + kStats + ", Year I, Month I, DataValid I, EntryDate T"},
    {"Call", "CallDate T, CTID I, PersonID I, Holiday I, DataValid I, EntryDate T"},
    {"ReqAssnTbl", "DateRA T, PersonID I, ReqAssn T, DateTimeRec T"},
    {"GeneralData", "LocationID I, ItemID I, NumericData R, StringData T, DateData T, Comment T"},
    {"Holidays",
     "HolidayID I, HolidayName T, Month I, Year I, DayOfMonth I, DayOfWeek I, NumberOfDayOfWeek I, "
     "Offset I, Active I"},
    {"CompatibleCallTypes", "DAYCTID I, NIGHTCTID I, COMPATIBLE I"},
    {"CalendarFormat", "CTID I, Print T, CalendarNumber I, LineNumber I"},
    {"AlwaysOrNeverAssign",
     "PersonID I, CTID I, Holiday0_Day1to7 I, Always1_Never2_NeverNotEligible3 I, "
     "Occurrence_of_Day T"},
    {"NotSameNight", "PersonID_One I, PersonID_Two I"},
    {"TemporaryPeopleDates", "PersonID I, StartDate T, EndDate T, EntryDate T"},
    {"Subsets", "SubsetCallID I, SetCallID I, Option I"},
    {"CallTypeDates", "CTID I, StartDate T, EndDate T, EntryDate T"},
    {"SpecialLinks",
     "LinkID I, ReferenceCallID I, LinkedCallID I, ReferenceCallDayOfWeek I, LinkVector I, "
     "Bidirectional I, Default I, DoNotViolateSpacing I, LinkWithManualAssignment I, "
     "SourceLinkHoliday I, DestinationLinkHoliday I"},
    {"SpecialLinks_People", "LinkID I, PersonID I"},
    {"NotSameDayOrNight", "PersonID_One I, PersonID_Two I"},
};

TEST(Schema, NewFileHasTheTablesInCreationOrderWithTheirColumns) {
    StoreFixture fx;
    std::vector<std::string> names =
        test::Texts(fx.db(), "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
    // Asserted first so the loop below never indexes past the end of names.
    ASSERT_EQ(names.size(), kExpectedTables.size());
    for (std::size_t i = 0; i < kExpectedTables.size(); ++i) {
        SCOPED_TRACE(kExpectedTables[i].first);
        EXPECT_EQ(names[i], kExpectedTables[i].first);
        EXPECT_EQ(ColumnsOf(fx.db(), kExpectedTables[i].first), kExpectedTables[i].second);
    }
    EXPECT_EQ(test::Texts(fx.db(),
                      "SELECT name || ' on ' || tbl_name || '(' || "
                      "(SELECT group_concat(name) FROM pragma_index_info(m.name)) || ')' "
                      "FROM sqlite_master m WHERE type = 'index' ORDER BY name"),
              (std::vector<std::string>{"CallDate_Idx on Call(CallDate)", "DateRA on ReqAssnTbl(DateRA)",
                                        "DateTimeRec on ReqAssnTbl(DateTimeRec)"}));
}

TEST(Schema, NewFileHoldsOnlyTheDefaultHolidaysAndTheVersionRow) {
    StoreFixture fx;
    // Offset is quoted because OFFSET is an SQL keyword.
    EXPECT_EQ(test::Texts(fx.db(),
                      "SELECT HolidayID || '|' || HolidayName || '|' || Month || '|' || Year || '|' || "
                      "DayOfMonth || '|' || DayOfWeek || '|' || NumberOfDayOfWeek || '|' || \"Offset\" || "
                      "'|' || Active FROM Holidays ORDER BY rowid"),
              (std::vector<std::string>{"1|NEW YEAR'S DAY|1|0|1|0|0|0|1", "2|ML KING DAY|1|0|0|2|3|0|1",
                                        "3|PRESIDENT'S DAY|2|0|0|2|3|0|1", "4|MEMORIAL DAY|5|0|0|2|-1|0|1",
                                        "5|INDEPENDENCE DAY|7|0|4|0|0|0|1", "6|LABOR DAY|9|0|0|2|1|0|1",
                                        "7|THANKSGIVING DAY|11|0|0|5|4|0|1", "8|THANKSGIVING + 1|11|0|0|5|4|1|1",
                                        "9|CHRISTMAS DAY|12|0|25|0|0|0|1"}));
    // ifnull is needed because concatenating a NULL makes the whole row NULL. The REAL column
    // prints with a trailing ".0".
    EXPECT_EQ(test::Texts(fx.db(),
                      "SELECT LocationID || '|' || ItemID || '|' || NumericData || '|' || "
                      "ifnull(StringData, 'NULL') || '|' || Comment FROM GeneralData"),
              std::vector<std::string>{"0|0|570.0|NULL|Database Version"});
    // Going through SchemaTables means a table added to the schema is checked for emptiness
    // without changing this test.
    for (const TableDef& t : SchemaTables()) {
        const std::string name = t.name;
        if (name == "Holidays" || name == "GeneralData") continue;
        EXPECT_EQ(*QueryInt(fx.db(), "SELECT count(*) FROM \"" + name + "\"").value(), 0) << name;
    }
    // Without a password the file starts with SQLite's plain 16-byte header. The two-argument
    // string constructor keeps its trailing NUL.
    EXPECT_EQ(FileStart(fx.databasePath(), 16), std::string("SQLite format 3\0", 16));
}

TEST(Schema, NewFileWithAPasswordIsEncryptedAndRecordsItHadNone) {
    StoreFixture fx("s3cret");
    // quote() prints NULL as NULL and an empty text as '', so the second row shows an empty text
    // rather than a missing value.
    EXPECT_EQ(test::Texts(fx.db(),
                      "SELECT LocationID || '|' || ItemID || '|' || quote(StringData) || '|' || Comment "
                      "FROM GeneralData ORDER BY LocationID"),
              (std::vector<std::string>{"0|0|NULL|Database Version", "4|1|''|Old Password"}));
    // A header that is not the plain one shows the file is encrypted.
    EXPECT_NE(FileStart(fx.databasePath(), 15), "SQLite format 3");
    // Closed first so the reopen below meets the file itself, not the open connection.
    fx.db().close();
    // Opening without the password must be refused with kNotValidPassword.
    EXPECT_EQ(Db::open(fx.databasePath().string(), "", OpenMode::ReadWrite).error().number, DbError::kNotValidPassword);
}

// What each column accepts: integers within its width, texts within its length, and text that
// stays text (never turned into a number).
TEST(Schema, ColumnsKeepTheirRangesAndTextStaysText) {
    StoreFixture fx;
    struct Case {
        const char* sql;
        const char* value;
        bool accepted;
    };
    const std::string long255(255, 'x');
    const std::string long256(256, 'x');
    // PersonID takes 40000 but not 2^31, one past the signed 32-bit maximum. ReqAssnTbl.PersonID
    // stops at 32767, the signed 16-bit maximum. Person takes 255 characters and ReqAssn takes 12.
    const Case cases[] = {
        {"INSERT INTO PeopleData (PersonID) VALUES (?1)", "40000", true},
        {"INSERT INTO PeopleData (PersonID) VALUES (?1)", "2147483648", false},
        {"INSERT INTO PeopleData (Person) VALUES (?1)", long255.c_str(), true},
        {"INSERT INTO PeopleData (Person) VALUES (?1)", long256.c_str(), false},
        {"INSERT INTO ReqAssnTbl (PersonID) VALUES (?1)", "32767", true},
        {"INSERT INTO ReqAssnTbl (PersonID) VALUES (?1)", "32768", false},
        {"INSERT INTO ReqAssnTbl (ReqAssn) VALUES (?1)", "123456789012", true},
        {"INSERT INTO ReqAssnTbl (ReqAssn) VALUES (?1)", "1234567890123", false},
        {"INSERT INTO CallTypeData (\"Group\") VALUES (?1)", "-7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sql) + " <- " + std::string(c.value).substr(0, 20));
        // Every value is bound as text, so numeric limits must hold for numbers given in text form
        // too.
        EXPECT_EQ(fx.db().prepare(c.sql).bind(1, std::string_view(c.value)).run().ok(), c.accepted);
    }

    // The leading zeros of "007" here and "0007" below are read back unchanged, showing the values
    // were not turned into numbers.
    ASSERT_TRUE(
        fx.db().prepare("INSERT INTO PeopleData (PersonID, Person) VALUES (?1, ?2)").bind(1, 99).bind(2, "007").run());
    ASSERT_TRUE(fx.db()
                    .prepare("INSERT INTO ReqAssnTbl (PersonID, ReqAssn) VALUES (?1, ?2)")
                    .bind(1, 99)
                    .bind(2, "0007")
                    .run());
    EXPECT_EQ(test::Texts(fx.db(), "SELECT Person FROM PeopleData WHERE PersonID = 99"), std::vector<std::string>{"007"});
    EXPECT_EQ(test::Texts(fx.db(), "SELECT ReqAssn FROM ReqAssnTbl WHERE PersonID = 99"), std::vector<std::string>{"0007"});
}

TEST(Schema, CreationNeverReplacesAFileAndLeavesNothingBehindWhenItFails) {
    test::TempDir dir;
    DataStore store;
    store.folder = dir.path();
    // A file already under the database name; its bytes are compared afterwards to show creation
    // did not overwrite it.
    std::ofstream(dir.file("VDb.mdb")) << "precious";
    Status s = CreateNewDatabase(store);
    EXPECT_FALSE(s);
    // A failed creation must not leave a connection open.
    EXPECT_FALSE(store.dbMain.isOpen());
    std::ifstream in(dir.file("VDb.mdb"));
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "precious");
    // The file used while building must be gone too.
    EXPECT_FALSE(std::filesystem::exists(BuildingPath(DatabasePath(store))));

    // A folder that does not exist makes creation fail without the folder being created.
    store.folder = dir.path() / "no such folder";
    EXPECT_FALSE(CreateNewDatabase(store));
    EXPECT_FALSE(std::filesystem::exists(store.folder));
}

// A creation killed while it writes the file (by the file size limit's signal, with no chance to
// clean up) leaves no database in place; the next open builds a whole one.
TEST(Schema, CreationKilledMidwayLeavesNoDatabaseInPlace) {
    test::TempDir dir;
    DataStore store;
    store.folder = dir.path();
    // Forked so the signal kills only the child, never the test runner.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A zero core limit keeps the killed child from writing a core dump.
        const rlimit noCore{0, 0};
        const rlimit smallFiles{16384, 16384};  // a whole new file is several times larger
        setrlimit(RLIMIT_CORE, &noCore);
        // Under the default action SIGXFSZ terminates the process, so passing the size limit kills
        // the child mid-write. If the signal were ignored, the write would only fail with an
        // error.
        std::signal(SIGXFSZ, SIG_DFL);
        // Exit code 2 marks a limit that could not be set; the parent's signal assertion then
        // fails.
        if (setrlimit(RLIMIT_FSIZE, &smallFiles) != 0) _exit(2);
        (void)CreateNewDatabase(store);
        // Reaching this exit means creation fit under the limit, which the parent also reports as
        // a failure.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    EXPECT_FALSE(std::filesystem::exists(DatabasePath(store)));

    // Opening after the killed creation must build a whole database.
    Status opened = OpenDatabaseFile(store);
    ASSERT_TRUE(opened) << opened.error().text;
    EXPECT_EQ(*QueryInt(store.dbMain, "SELECT count(*) FROM sqlite_master WHERE type = 'table'").value(), 21);
    // The folder must then hold only the database file, with no leftover from the killed creation.
    EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(dir.path()), {}),
              std::vector<std::filesystem::path>{DatabasePath(store)});
}

}  // namespace
}  // namespace veltrano
