// The set-up windows' combined writes: each action stores all of its rows, and a write refused
// at its last step leaves every table as it was, the earlier steps rolled back with it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "store/setup/Calendar.h"
#include "store/setup/CallTypes.h"
#include "store/setup/PairRules.h"
#include "store/setup/SetupActions.h"
#include "store/setup/Subsets.h"
#include "support/TestRows.h"

namespace veltrano::test {
namespace {

// Every table one of the actions writes.
std::string Everything(Db& db) {
    // Each dump is headed by its table name, so a row moved from one table to another still
    // changes the string; the test compares one snapshot taken before the refused action with one
    // taken after it.
    std::string out;
    for (const char* t : {"CallTypeData", "CallType_People", "Subsets", "CallTypeDates", "Holidays", "GeneralData",
                          "NotSameDayOrNight", "AlwaysOrNeverAssign", "CalendarFormat"})
        out += std::string(t) + ":\n" + Dump(db, t);
    return out;
}

// Ann (1), Ben (2), Cal (3) and Dee (4); call types 1 "Nacht <b>" and 2 "Früh & Spät", each
// with a setting row for every person.
void Group(Db& db) {
    // An ASSERT here returns from Group only, not from the test, so the caller has to look for the
    // failure through HasFatalFailure.
    for (const TestPerson& p : {TestPerson{.id = 1, .name = "Ann"}, TestPerson{.id = 2, .name = "Ben"},
                                TestPerson{.id = 3, .name = "Cal"}, TestPerson{.id = 4, .name = "Dee"}})
        ASSERT_TRUE(InsertPerson(db, p));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 1, .name = "Nacht <b>"}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .name = "Früh & Spät"}));
    // Two types times four people gives eight CallType_People rows, the setting rows each type
    // starts with.
    for (int c = 1; c <= 2; ++c)
        for (int p = 1; p <= 4; ++p) ASSERT_TRUE(InsertPersonCallType(db, {.ctid = c, .personId = p}));
}

// One action under test: prepare runs before each of its two runs, act must fail while the refuse
// triggers exist and succeed once they are dropped, and stored then checks the rows of the
// successful run.
struct ActionCase {
    const char* what;
    std::function<void(DataStore&)> prepare;  // memory and rows the action starts from
    std::function<Status(DataStore&)> act;
    std::vector<std::string> refuse;  // triggers refusing the action's last write
    std::function<void(Db&)> stored;  // what a successful action leaves
};

const FixedClock kClock{DateTime{{2009, 3, 15}, 10, 30, 0}};

// Builds an SQLite trigger that aborts the matching statement with the message 'refused', which
// the test then looks for in the action's error text; when may carry a WHEN filter so only one
// chosen row is refused.
std::string Refusal(const std::string& name, const std::string& when) {
    return "CREATE TRIGGER " + name + " " + when + " BEGIN SELECT RAISE(ABORT, 'refused'); END";
}

std::vector<ActionCase> Cases() {
    return {
        {"saving a call type made a subset",
         [](DataStore& ds) { ASSERT_TRUE(LoadCallTypeTable(ds)); },
         [](DataStore& ds) {
             // The row saved as entry 1; Subset 1 and CWNumP 2 make the stored check read 1 * 10 +
             // 2 = 12.
             CallTypeRow row = ds.sCallTypeGrid[1];
             row.Subset = 1;
             row.CWNumP = 2;
             return SaveCallTypeEntry(ds, 1, row);
         },
         {Refusal("refuse", "BEFORE UPDATE ON CallTypeData")},
         [](Db& db) {
             EXPECT_EQ(Count(db, "SELECT Subset * 10 + CWNumP FROM CallTypeData WHERE CTID = 1"), 12);
             EXPECT_EQ(Count(db, "SELECT \"Option\" FROM Subsets WHERE SubsetCallID = 1 AND SetCallID = 0"), 1);
         }},
        {"adding a subset call type",
         [](DataStore& ds) { ASSERT_TRUE(LoadCallTypeTable(ds)); },
         [](DataStore& ds) {
             // The grid row just past the loaded types is the empty one for a new entry; with the
             // two types from Group that is index 3, and the new type's CTID is expected to be 3
             // as well.
             CallTypeRow row = ds.sCallTypeGrid[ds.nCallTypeCount + 1];
             row.CTName = "Rufdienst \"B\"";
             row.Subset = 1;
             auto added = AddCallTypeEntry(ds, row);
             // The add's error becomes the case's Status so the test can read the trigger's
             // message in it.
             if (!added) return Status(added.error());
             EXPECT_EQ(*added, 3);
             return Ok();
         },
         {Refusal("refuse", "BEFORE INSERT ON Subsets")},
         [](Db& db) {
             EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM CallTypeData WHERE CTID = 3 AND Subset = 1"), 1);
             // The new type gets a setting row for each of the four people from Group.
             EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM CallType_People WHERE CTID = 3"), 4);
             EXPECT_EQ(Count(db, "SELECT \"Option\" FROM Subsets WHERE SubsetCallID = 3 AND SetCallID = 0"), 1);
         }},
        {"a range of dates and its weekly copies",
         [](DataStore&) {},
         [](DataStore& ds) {
             const std::vector<DateRange> copies{{{2009, 4, 8}, {2009, 4, 10}}, {{2009, 4, 15}, {2009, 4, 17}}};
             return SaveCallTypeDatesWithCopies(ds, 2, {{2009, 4, 1}, {2009, 4, 3}}, kClock.now(), Ymd{}, Ymd{},
                                                copies, kClock);
         },
         {Refusal("refuse", "BEFORE INSERT ON CallTypeDates WHEN NEW.StartDate = '2009-04-15'")},
         [](Db& db) {
             // One range plus two weekly copies: three rows for type 2.
             EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM CallTypeDates WHERE CTID = 2"), 3);
         }},
        {"a subset type's set and its option",
         [](DataStore& ds) { ASSERT_TRUE(SaveSubsetDefaultOption(ds, 2, 1)); },
         [](DataStore& ds) { return SaveSubsetChoices(ds, 2, {{1, 1}, {3, 0}}, 3); },
         {Refusal("refuse", "BEFORE UPDATE ON Subsets WHEN NEW.SetCallID = 0")},
         [](Db& db) {
             // The refusal targets the update of type 2's own row (SetCallID 0), which prepare
             // created with option 1; after success two of type 2's rows carry option 3.
             EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Subsets WHERE SubsetCallID = 2 AND \"Option\" = 3"), 2);
         }},
        {"the holiday rules and their weekend observance",
         [](DataStore& ds) {
             ASSERT_TRUE(LoadHolidays(ds));
             // The rename below writes rule 0, so at least one rule must be loaded.
             ASSERT_GT(ds.holidayRules.nHolidayRuleCount, 0);
         },
         [](DataStore& ds) {
             ds.holidayRules.sHolidayRuleNames[0] = "Día de <i>Reyes</i>";
             ds.generalSettings.nSatHolidayOnFriday = 1;
             // The GeneralData write may be an insert or an update, so the case refuses both,
             // under two trigger names.
             return SaveHolidaysWithObservance(ds);
         },
         {Refusal("refuse_insert", "BEFORE INSERT ON GeneralData"),
          Refusal("refuse_update", "BEFORE UPDATE ON GeneralData")},
         [](Db& db) {
             EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Holidays WHERE HolidayName = 'Día de <i>Reyes</i>'"), 1);
             EXPECT_GT(Count(db, "SELECT COUNT(*) FROM GeneralData WHERE LocationID = 2"), 0);
         }},
        {"a pair kept apart in place of the partners' older pairs",
         [](DataStore& ds) {
             // Two older pairs, 1 with 3 and 2 with 4; replacing them must leave the single pair 1
             // and 2, read as 1 * 10 + 2 = 12.
             ASSERT_TRUE(SaveNotTogetherKind(ds, 1, 3, 2));
             ASSERT_TRUE(SaveNotTogetherKind(ds, 2, 4, 2));
         },
         [](DataStore& ds) { return ReplaceNotTogetherPartners(ds, {{1, 3}, {2, 4}}, 1, 2); },
         {Refusal("refuse", "BEFORE INSERT ON NotSameDayOrNight")},
         [](Db& db) {
             EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM NotSameDayOrNight"), 1);
             EXPECT_EQ(Count(db, "SELECT PersonID_One * 10 + PersonID_Two FROM NotSameDayOrNight"), 12);
         }},
        {"the calendar format with its font sizes and marks",
         [](DataStore&) {},
         [](DataStore& ds) {
             CalendarFormatChoices c;
             c.rows = {{1, "N", 2, 3}, {2, "Y", 1, 1}};
             c.nPrintFontSize = 9;
             c.nScreenFontSize = 8;
             c.sPrintVacation = "N";
             c.nVacationCalendar = 2;
             c.sPrintRequests = "Y";
             c.nRequestCalendar = 1;
             // Flips the stored value so the GeneralData write differs from what is already there.
             c.nPrintCallTypeNames = ds.generalSettings.nPrintCallTypeNames == 1 ? 0 : 1;
             return SaveCalendarFormatChoices(ds, c);
         },
         {Refusal("refuse_insert", "BEFORE INSERT ON GeneralData"),
          Refusal("refuse_update", "BEFORE UPDATE ON GeneralData")},
         [](Db& db) {
             EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM CalendarFormat WHERE CTID = 1 AND Print = 'N' AND "
                                 "CalendarNumber = 2 AND LineNumber = 3"),
                       1);
             EXPECT_GT(Count(db, "SELECT COUNT(*) FROM GeneralData"), 0);
         }},
    };
}

TEST(SetupActionsTest, EachActionStoresEverythingOrNothing) {
    for (const ActionCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        StoreFixture fx;
        Db& db = fx.db();
        DataStore& ds = fx.store();
        Group(db);
        c.prepare(ds);
        // ASSERTs inside Group and prepare only leave those functions, so the failure is checked
        // here; returning ends the whole test and skips the later cases.
        if (::testing::Test::HasFatalFailure()) return;
        // Taken after prepare, so rows prepare wrote count as the starting state.
        const std::string before = Everything(db);

        for (const std::string& trigger : c.refuse) ASSERT_TRUE(ExecSql(db, trigger));
        const Status refused = c.act(ds);
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.error().text.find("refused"), std::string::npos) << refused.error().text;
        // Every table must match the snapshot: the refused last step has to undo the steps before
        // it too.
        EXPECT_EQ(Everything(db), before);

        // DROP IF EXISTS lets one list cover both naming schemes the cases use.
        for (const char* name : {"refuse", "refuse_insert", "refuse_update"})
            ASSERT_TRUE(ExecSql(db, std::string("DROP TRIGGER IF EXISTS ") + name));
        // The refused act may have changed ds, as the holiday case edits its rules in place, so
        // prepare runs again before the run that must succeed.
        c.prepare(ds);  // memory as the window would hold it again
        ASSERT_TRUE(c.act(ds));
        c.stored(db);
    }
}

}  // namespace
}  // namespace veltrano::test
