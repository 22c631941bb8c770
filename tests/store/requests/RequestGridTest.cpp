/*
 * Checks the request side of the store: the request-kind names built from the day-and-night
 * option, the twelve-character request cell, how assignments in a cell are normalised and kept,
 * the 48-day window saved around a work month, and the round trip between the append-only log
 * table ReqAssnTbl and the day-by-person grids. The fixture stores people and call types and sets
 * the work month. Each grid test first calls LoadRequestGrid with a grid mode and a
 * rescheduling-or-editing pair, then edits cells and saves them with a fixed clock, counting
 * appended rows. The counts show that the saver appends a cell only when it differs from the row
 * in force.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/DataStore.h"
#include "store/OpenDataStore.h"
#include "store/requests/RequestGrid.h"
#include "support/Grids.h"
#include "support/TempDir.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;
using ::testing::ElementsAre;

// The blank cell is twelve spaces. Loaded request grids hold it for days with no row or a blank
// row, and the saver writes it for every day of a person who has no row yet.
const std::string kBlank(12, ' ');

// With nDayAndNight 0 the kinds fill indexes 1 to 6 and the fixed assignment is sixth. With 1, a
// "Not available day" kind goes in at 6 and pushes the fixed assignment to 7. Index 0 and any
// index past the count hold empty strings. Note that with day and night on, the short name at 7 is
// the full "Assign specific call" text.
TEST(InitRequestKinds, SixOrSevenKindsWithTheFixedAssignmentLast) {
    DataStore ds;
    ds.generalSettings.nDayAndNight = 0;
    InitRequestKinds(ds);
    EXPECT_EQ(ds.nRequestKindCount, 6);
    EXPECT_EQ(ds.sRequestKindNames[1], "Request no call");
    EXPECT_EQ(ds.sRequestKindShortNames[1], "Req. no call");
    EXPECT_EQ(ds.sRequestKindShortNames[5], "N.A. night");
    EXPECT_EQ(ds.sRequestKindNames[6], "Assign specific call");
    EXPECT_EQ(ds.sRequestKindNames[7], "");
    EXPECT_EQ(ds.sRequestKindShortNames[7], "");
    EXPECT_EQ(ds.sRequestKindNames[0], "");

    ds.generalSettings.nDayAndNight = 1;
    InitRequestKinds(ds);
    EXPECT_EQ(ds.nRequestKindCount, 7);
    EXPECT_EQ(ds.sRequestKindNames[6], "Not available day");
    EXPECT_EQ(ds.sRequestKindShortNames[6], "N.A. day");
    EXPECT_EQ(ds.sRequestKindShortNames[7], "Assign specific call");
}

// Opening the store builds the kinds from the saved nDayAndNight: six for a new store, and seven
// after the option is saved as 1 and the folder reopened. The inner scope ends the first store
// before the second one opens the same folder.
TEST(InitRequestKinds, OpeningTheDatabaseBuildsThemFromTheStoredOption) {
    test::TempDir dir;
    {
        DataStore store;
        store.folder = dir.path();
        ASSERT_TRUE(OpenDataStore(store));
        EXPECT_EQ(store.nRequestKindCount, 6);
        store.generalSettings.nDayAndNight = 1;
        ASSERT_TRUE(SaveGeneralOptions(store));
    }
    DataStore again;
    again.folder = dir.path();
    ASSERT_TRUE(OpenDataStore(again));
    EXPECT_EQ(again.nRequestKindCount, 7);
    EXPECT_EQ(again.sRequestKindNames[6], "Not available day");
}

// A cell is twelve characters: 1-4 hold the request code, 5-8 the night assignment and 9-12 the
// day assignment. Accessors read short text as if it were padded with spaces, so an empty cell has
// code 0 and SetPart on an empty string grows it to full width. Only the four characters of a part
// are read: "4   10" gives night 10, "4   1005" has no day part, and anything past character 12 is
// ignored. Setting a part to 0 blanks it. Unset is "-1" padded, which IsUnset tells apart from the
// blank cell.
TEST(RequestCell, AccessorsTolerateShortAndEmptyText) {
    using namespace RequestCell;
    EXPECT_EQ(Unset(), "-1          ");
    EXPECT_TRUE(IsUnset(Unset()));
    EXPECT_FALSE(IsUnset(Blank()));
    EXPECT_EQ(Code(""), 0);
    EXPECT_EQ(NightAssign(""), 0);
    EXPECT_EQ(Code("3"), 3);
    EXPECT_EQ(NightAssign("4   10"), 10);
    EXPECT_EQ(DayAssign("4   1005"), 0);
    EXPECT_EQ(DayAssign("4   10051007xyz"), 1007);
    EXPECT_EQ(Padded("1"), "1           ");
    std::string cell;
    SetPart(cell, kCodePart, 4);
    SetPart(cell, kDayPart, 1012);
    EXPECT_EQ(cell, "4       1012");
    SetPart(cell, kDayPart, 0);
    EXPECT_EQ(cell, "4           ");
}

// Call types 1 and 3 are night calls, 2 and 4 day work; 5 is not an identifier.
TEST(NormaliseAssignments, BothTablesAndEveryInvalidPartBlanked) {
    // Night flags are indexed 0 to 5 and set for call types 1 and 3. Read from the cases, an
    // assignment 100n names call type n, and 1005 and 0999 are rejected like text that is not a
    // number.
    Array1<int> night({Bounds{0, 5}});
    night[1] = 1;
    night[3] = 1;
    struct Case {
        int dayAndNight;
        const char* in;
        const char* out;
    };
    // Without day and night, only characters 5-8 hold a fixed assignment: the first valid one of
    // 5-8 and 9-12 moves there and 9-12 is blanked. With day and night, 5-8 must hold a night type
    // and 9-12 a day-work type. A day-then-night pair is swapped, a lone part moves to its own
    // slot, and a night-night or day-day pair is left as it is. The code part is kept, and empty
    // text comes back as a full blank cell.
    const Case cases[] = {
        // one fixed assignment per day
        {0, "1   10011002", "1   1001    "},  // A valid: 9-12 blank
        {0, "    10021005", "    1002    "},
        {0, "2       1002", "2   1002    "},  // B moves to 5-8
        {0, "    1005    ", "            "},  // none, none
        {0, "    0999abcd", "            "},
        {0, "3   1", "3           "},  // short text reads padded
        // day and night: night type in 5-8, day-work type in 9-12
        {1, "    10011003", "    10011003"},  // night, night: unchanged
        {1, "    10011002", "    10011002"},  // night, day: unchanged
        {1, "    10011005", "    1001    "},  // night, none
        {1, "    10021001", "    10011002"},  // day, night: swapped
        {1, "    10021004", "    10021004"},  // day, day: unchanged
        {1, "    1002    ", "        1002"},  // day, none: moves to 9-12
        {1, "        1003", "    1003    "},  // none, night: moves to 5-8
        {1, "    10051002", "        1002"},  // none, day: the invalid 5-8 is blanked too
        {1, "1   1009    ", "1           "},  // none, none: 5-8 blanked too
        {1, "", "            "},
    };
    // The streamed mode and input name the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(NormaliseAssignments(c.in, c.dayAndNight, night, 4), c.out) << c.dayAndNight << " '" << c.in << "'";
}

TEST(ApplyKeepMarks, ConfirmedOrUnscheduledPartsStay) {
    // confirmedOnly(n) builds a lookup that confirms only call type n, so confirmedOnly(0)
    // confirms nothing.
    auto confirmedOnly = [](int wanted) { return [wanted](int ctid) -> Result<bool> { return ctid == wanted; }; };
    std::string cell = "1   10011002";
    // With the first flag false nothing is checked: both parts are marked as kept and the cell is
    // unchanged, even though type 0 confirms nothing.
    auto marks = ApplyKeepMarks(cell, false, true, confirmedOnly(0));
    ASSERT_TRUE(marks);
    EXPECT_TRUE(marks->night && marks->day);
    EXPECT_EQ(cell, "1   10011002");

    // With both flags true, the night part 1001 (type 1) is not confirmed, so it is cut from the
    // cell and its mark is false. The confirmed day part 1002 stays and is marked.
    marks = ApplyKeepMarks(cell, true, true, confirmedOnly(2));
    ASSERT_TRUE(marks);
    EXPECT_FALSE(marks->night);
    EXPECT_TRUE(marks->day);
    EXPECT_EQ(cell, "1       1002");

    std::string single = "    1003    ";
    // A lone night part that is confirmed stays marked, and the empty day part gets no mark.
    marks = ApplyKeepMarks(single, true, false, confirmedOnly(3));
    ASSERT_TRUE(marks);
    EXPECT_TRUE(marks->night);
    EXPECT_FALSE(marks->day);

    std::string failing = "    1003    ";
    // A failing lookup makes the whole call fail and leaves the cell as it was.
    auto error = ApplyKeepMarks(failing, true, false, [](int) -> Result<bool> { return Error{1, "x"}; });
    EXPECT_FALSE(error);
    EXPECT_EQ(failing, "    1003    ");
}

// nFirstWeekday counts Sunday as 1, so Saturday is 7, and Weekday gives 5 for Thursday and 3 for
// Tuesday. For September 2024 the saved days run from August 29 to October 15, which is 3 + 30 +
// 15 = 48 days. For June they run from May 23 to July 9, which is 9 + 30 + 9 = 48 days.
TEST(RequestWindow, SavedDaysRunFromThursdayToTuesday) {
    // September 2024 starts on a Sunday, June 2024 on a Saturday.
    const RequestWindow sunday = RequestWindow::For(2024, 9);
    EXPECT_EQ(sunday.nFirstWeekday, 1);
    EXPECT_EQ(FromSerial(sunday.dateOf(sunday.firstSavedDay())), (Ymd{2024, 8, 29}));
    EXPECT_EQ(FromSerial(sunday.dateOf(sunday.lastSavedDay())), (Ymd{2024, 10, 15}));
    const RequestWindow saturday = RequestWindow::For(2024, 6);
    EXPECT_EQ(saturday.nFirstWeekday, 7);
    EXPECT_EQ(FromSerial(saturday.dateOf(saturday.firstSavedDay())), (Ymd{2024, 5, 23}));
    EXPECT_EQ(FromSerial(saturday.dateOf(saturday.lastSavedDay())), (Ymd{2024, 7, 9}));
    for (const RequestWindow& w : {sunday, saturday}) {
        EXPECT_EQ(w.lastSavedDay() - w.firstSavedDay() + 1, 48);
        EXPECT_EQ(Weekday(w.dateOf(w.firstSavedDay())), 5);
        EXPECT_EQ(Weekday(w.dateOf(w.lastSavedDay())), 3);
    }
}

// The fixture stores three people, one of them inactive, plus a night call type and a day call
// type. The work month is March 2024, so the grids cover February to April. The grid columns are
// the active people in PersonID order: Al (3) in column 1 and Bea (7) in column 2.
class RequestGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        Db& db = f.db();
        ASSERT_TRUE(InsertPerson(db, {.id = 7, .name = "Bea"}));
        ASSERT_TRUE(InsertPerson(db, {.id = 3, .name = "Al"}));
        ASSERT_TRUE(InsertPerson(db, {.id = 5, .name = "Cy", .active = 0}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 1, .name = "Night"}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .name = "Day", .night = 0}));
        ds().nWorkYear = 2024;
        ds().nWorkMonth = 3;
    }
    DataStore& ds() { return f.store(); }
    std::int64_t logRows() { return Count(f.db(), "SELECT count(*) FROM ReqAssnTbl"); }
    StoreFixture f;
    // Every row saved in these tests is stamped with this clock's time, 2024-02-20 09:30:00.
    FixedClock clock{DateTime{{2024, 2, 20}, 9, 30, 0}};
};

// Day k is k - 1 days after the first of the previous month; day 0 holds the PersonID.
TEST_F(RequestGridTest, DayNumberingForALeapFebruaryAndA31DayMonth) {
    // With February as the work month, January 1 is day 1, February 1 is day 32, February 29 is
    // day 60 and March 31 is day 91. Row 0 holds each column's PersonID right-aligned in two
    // characters.
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2024, 1, 1}, .personId = 7, .text = "1           ", .saved = "2024-01-01 08:00:00"}));
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2024, 2, 1}, .personId = 7, .text = "2           ", .saved = "2024-01-01 08:00:00"}));
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2024, 2, 29}, .personId = 7, .text = "3           ", .saved = "2024-01-01 08:00:00"}));
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2024, 3, 31}, .personId = 3, .text = "4           ", .saved = "2024-01-01 08:00:00"}));
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2024, 4, 1}, .personId = 3, .text = "5           ", .saved = "2024-01-01 08:00:00"}));

    ds().nWorkMonth = 2;  // January 31 + February 29 + March 31 = 91 days
    ASSERT_TRUE(LoadRequestGrid(ds(), kRequestGrid, kNotReschedulingOrEditing));
    const Array2<std::string>& g = ds().sRequestGrid;
    ASSERT_EQ(ds().nActivePeopleCount, 2);
    // The day bound reaches 92 although the three months have only 91 days; the extra row stays
    // blank.
    EXPECT_EQ(g.hi(0), 92);
    EXPECT_EQ(g.hi(1), 2);
    EXPECT_THAT(Row(g, 0, 1, 2), ElementsAre(" 3", " 7"));
    EXPECT_EQ(g(1, 2), "1           ");
    EXPECT_EQ(g(32, 2), "2           ");
    EXPECT_EQ(g(60, 2), "3           ");
    EXPECT_EQ(g(91, 1), "4           ");
    EXPECT_EQ(g(92, 1), kBlank) << "April 1 lies outside the window";

    ds().nWorkMonth = 8;
    ds().nWorkYear = 2023;  // July 31 + August 31 + September 30 = 92 days
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2023, 7, 1}, .personId = 3, .text = "1           ", .saved = "2024-01-01 08:00:00"}));
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2023, 8, 1}, .personId = 3, .text = "2           ", .saved = "2024-01-01 08:00:00"}));
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2023, 9, 30}, .personId = 3, .text = "3           ", .saved = "2024-01-01 08:00:00"}));
    // The check-entry grid uses the same numbering for a summer month, so day 92 is September 30.
    ASSERT_TRUE(LoadRequestGrid(ds(), kCheckEntryGrid, kNotReschedulingOrEditing));
    EXPECT_EQ(ds().sCheckEntryGrid(1, 1), "1           ");
    EXPECT_EQ(ds().sCheckEntryGrid(32, 1), "2           ");
    EXPECT_EQ(ds().sCheckEntryGrid(92, 1), "3           ");
}

// For each person and day the row appended last wins. A later blank row clears March 5, and of two
// rows with the same stamp the one inserted later, "4", wins and reads padded. Inactive or unknown
// people get no column, dates before February are not read, and a row with no text reads as blank.
TEST_F(RequestGridTest, LatestEntryWinsAndOnlyActivePeopleInTheWindowAreRead) {
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2024, 3, 5}, .personId = 7, .text = "1           ", .saved = "2024-02-01 10:00:00"}));
    ASSERT_TRUE(
        InsertRequest(f.db(), {.date = {2024, 3, 5}, .personId = 7, .text = kBlank, .saved = "2024-02-02 10:00:00"}));
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2024, 3, 6}, .personId = 7, .text = "2           ", .saved = "2024-02-03 10:00:00"}));
    // same second, saved later, short
    ASSERT_TRUE(
        InsertRequest(f.db(), {.date = {2024, 3, 6}, .personId = 7, .text = "4", .saved = "2024-02-03 10:00:00"}));
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2024, 3, 7}, .personId = 7, .text = "1           ", .saved = "2024-02-03 10:00:00"}));
    ASSERT_TRUE(InsertRequest(f.db(), {.date = {2024, 3, 7},
                                       .personId = 5,
                                       .text = "3           ",
                                       .saved = "2024-02-03 10:00:00"}));  // inactive person
    // unknown person
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2024, 3, 8}, .personId = 30000, .text = "3           ", .saved = "2024-02-03 10:00:00"}));
    ASSERT_TRUE(InsertRequest(f.db(), {.date = {2024, 1, 31},
                                       .personId = 7,
                                       .text = "3           ",
                                       .saved = "2024-02-03 10:00:00"}));  // before the window
    // no text at all
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2024, 3, 9}, .personId = 7, .text = std::nullopt, .saved = "2024-02-03 10:00:00"}));

    ASSERT_TRUE(LoadRequestGrid(ds(), kEntryGrid, kNotReschedulingOrEditing));
    const Array2<std::string>& g = ds().sEntryGrid;
    const int march = 29;  // February 2024 has 29 days
    EXPECT_THAT(Column(g, 2, march + 5, march + 7), ElementsAre(kBlank, "4           ", "1           "));
    EXPECT_EQ(g(march + 9, 2), kBlank);
    // In the entry grid a day with no row is Unset, not blank. Al has no row on March 7, and Bea
    // has none on February 1 (day 1).
    EXPECT_EQ(g(march + 7, 1), RequestCell::Unset());
    EXPECT_EQ(g(1, 2), RequestCell::Unset());
    EXPECT_EQ(ds().nSubsetCallList.hi(0), 4);
    EXPECT_EQ(ds().nSubsetCallList(0, 0), 0);

    // The request grid shows a missing day as blank instead.
    ASSERT_TRUE(LoadRequestGrid(ds(), kRequestGrid, kNotReschedulingOrEditing));
    EXPECT_EQ(ds().sRequestGrid(march + 7, 1), kBlank);

    // The empty check-entry grid is all blank, row 0 included, whatever is stored.
    ASSERT_TRUE(LoadRequestGrid(ds(), kEmptyCheckEntryGrid, kNotReschedulingOrEditing));
    EXPECT_EQ(ds().sCheckEntryGrid(0, 1), kBlank);
    EXPECT_EQ(ds().sCheckEntryGrid(march + 7, 2), kBlank);
}

TEST_F(RequestGridTest, KeepMarksForEditingAgainstRescheduling) {
    ds().generalSettings.nDayAndNight = 1;
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2024, 3, 5}, .personId = 7, .text = "    10011002", .saved = "2024-02-01 10:00:00"}));
    // next month: no schedule
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2024, 4, 5}, .personId = 7, .text = "    1001    ", .saved = "2024-02-01 10:00:00"}));
    // the stored March has the day work, not the night
    ASSERT_TRUE(InsertCall(f.db(), {.date = {2024, 3, 5}, .ctid = 2, .personId = 7}));
    // a superseded row confirms nothing
    ASSERT_TRUE(InsertCall(f.db(), {.date = {2024, 3, 5}, .ctid = 1, .personId = 7, .dataValid = 0}));
    // These are the day indexes for March 5 (29 + 5 = 34) and April 5 (29 + 31 + 5 = 65).
    const int d = 29 + 5;
    const int april = 29 + 31 + 5;

    // With the pair {0, 1}, the unconfirmed night part is cut from March 5 and its mark is false,
    // while the confirmed day part stays marked. April has no Call rows at all, so it keeps its
    // night part and marks it.
    ASSERT_TRUE(LoadRequestGrid(ds(), kEntryGrid, {0, 1}));
    EXPECT_EQ(ds().sEntryGrid(d, 2), "        1002");
    EXPECT_FALSE(ds().bUserNightAssign(d, 2));
    EXPECT_TRUE(ds().bUserDayAssign(d, 2));
    EXPECT_EQ(ds().sEntryGrid(april, 2), "    1001    ");
    EXPECT_TRUE(ds().bUserNightAssign(april, 2));

    // With {-1, 0} nothing is checked: the cell loads whole and both parts are marked.
    ASSERT_TRUE(LoadRequestGrid(ds(), kEntryGrid, {-1, 0}));
    EXPECT_EQ(ds().sEntryGrid(d, 2), "    10011002");
    EXPECT_TRUE(ds().bUserNightAssign(d, 2));
    EXPECT_TRUE(ds().bUserDayAssign(d, 2));

    // Saving the edited month appends the cell without the dropped night assignment.
    ASSERT_TRUE(LoadRequestGrid(ds(), kEntryGrid, {0, 1}));
    // After the reload only March 5 differs from its stored row, so the save appends exactly one
    // row.
    const auto before = logRows();
    ASSERT_TRUE(SaveRequestGrid(ds(), clock, {0, 1}));
    auto st = f.db().prepare("SELECT ReqAssn FROM ReqAssnTbl WHERE DateRA = '2024-03-05' ORDER BY rowid DESC LIMIT 1");
    ASSERT_EQ(*st.step(), Step::Row);
    EXPECT_EQ(st.text(0), "        1002");
    EXPECT_EQ(logRows(), before + 1) << "every other cell of the edit is unset or unchanged";
}

TEST_F(RequestGridTest, SavingAppendsOnlyChangedCellsAndSkipsUnsetOnes) {
    // The first save of a person writes twelve blanks for each of the 48 days without a row.
    ASSERT_TRUE(LoadRequestGrid(ds(), kRequestGrid, kNotReschedulingOrEditing));
    // Bea's March 10 (day 39) gets request code 4, so one of her 48 rows is not blank.
    ds().sRequestGrid(29 + 10, 2) = "4           ";
    ASSERT_TRUE(SavePersonRequests(ds(), 2, clock, kNotReschedulingOrEditing));
    EXPECT_EQ(logRows(), 48);
    EXPECT_EQ(Count(f.db(),
                    "SELECT count(*) FROM ReqAssnTbl WHERE PersonID = 7 AND ReqAssn = '            ' "
                    "AND DateTimeRec = '2024-02-20 09:30:00'"),
              47);
    // Saving again finds every cell equal to its row in force. There are only two active people,
    // so columns 3 and 0 name nobody, and those saves still succeed without appending.
    ASSERT_TRUE(SavePersonRequests(ds(), 2, clock, kNotReschedulingOrEditing));
    EXPECT_EQ(logRows(), 48) << "an unchanged calendar adds nothing";
    ASSERT_TRUE(SavePersonRequests(ds(), 3, clock, kNotReschedulingOrEditing));
    ASSERT_TRUE(SavePersonRequests(ds(), 0, clock, kNotReschedulingOrEditing));
    EXPECT_EQ(logRows(), 48);

    // sEntryGrid: unset cells are skipped even with an assignment in characters 5-12.
    ASSERT_TRUE(LoadRequestGrid(ds(), kEntryGrid, kNotReschedulingOrEditing));
    // Al has no rows, so his days load as Unset. Of the two edits, only day 41, which has a code,
    // is appended, giving 49 rows.
    ds().sEntryGrid(29 + 11, 1) = "-1  1001    ";
    ds().sEntryGrid(29 + 12, 1) = "1   1001    ";
    ASSERT_TRUE(SaveRequestGrid(ds(), clock, kNotReschedulingOrEditing));
    EXPECT_EQ(logRows(), 49);
    // The second save finds day 41 equal to its new row.
    ASSERT_TRUE(SaveRequestGrid(ds(), clock, kNotReschedulingOrEditing));
    EXPECT_EQ(logRows(), 49);
}

// Both rows share one stamp, and the one appended later, "2", is in force and loads padded. The
// saver reads the same row and treats short stored text as padded, so the cell matches and the
// count stays at 2.
TEST_F(RequestGridTest, TheSaverComparesWithTheLaterEntryOfTheSameSecond) {
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2024, 3, 5}, .personId = 7, .text = "1           ", .saved = "2024-02-01 10:00:00"}));
    ASSERT_TRUE(
        InsertRequest(f.db(), {.date = {2024, 3, 5}, .personId = 7, .text = "2", .saved = "2024-02-01 10:00:00"}));
    ASSERT_TRUE(LoadRequestGrid(ds(), kRequestGrid, kNotReschedulingOrEditing));
    EXPECT_EQ(ds().sRequestGrid(29 + 5, 2), "2           ");
    ASSERT_TRUE(SavePersonRequests(ds(), 2, clock, kNotReschedulingOrEditing));
    EXPECT_EQ(Count(f.db(), "SELECT count(*) FROM ReqAssnTbl WHERE DateRA = '2024-03-05'"), 2);
}

// On the night the clocks go back the local stamps repeat an hour: an entry saved at 01:40 after
// the change carries an earlier stamp than one saved at 01:50 before it. The log is only
// appended to, so the row appended last is in force for the loader and the saver alike.
TEST_F(RequestGridTest, TheEntryAppendedLastIsInForceWhenTheClockWentBack) {
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2024, 3, 5}, .personId = 7, .text = "1           ", .saved = "2023-10-29 01:50:00"}));
    ASSERT_TRUE(InsertRequest(
        f.db(), {.date = {2024, 3, 5}, .personId = 7, .text = "4           ", .saved = "2023-10-29 01:40:00"}));
    // Both grid modes load the row appended last, even though its stamp is ten minutes earlier.
    for (int mode : {kEntryGrid, kRequestGrid}) {
        ASSERT_TRUE(LoadRequestGrid(ds(), mode, kNotReschedulingOrEditing));
        EXPECT_EQ((mode == kEntryGrid ? ds().sEntryGrid : ds().sRequestGrid)(29 + 5, 2), "4           ") << mode;
    }
    ASSERT_TRUE(SavePersonRequests(ds(), 2, clock, kNotReschedulingOrEditing));
    EXPECT_EQ(Count(f.db(), "SELECT count(*) FROM ReqAssnTbl WHERE DateRA = '2024-03-05'"), 2)
        << "the cell equals the entry in force, so nothing is appended";
}

// Every caller of the loader and the savers says whether the month is rescheduled or edited:
// with a default, a caller that forgot it while rescheduling would log accepted calls as fixed
// assignments.
template <typename D>
concept LoadsWithoutScreenState = requires(D& ds) { LoadRequestGrid(ds, kEntryGrid); };
template <typename D>
concept SavesGridWithoutScreenState = requires(D& ds, const Clock& clock) { SaveRequestGrid(ds, clock); };
template <typename D>
concept SavesPersonWithoutScreenState = requires(D& ds, const Clock& clock) { SavePersonRequests(ds, 1, clock); };
// Each assertion holds only while the screen-state argument has no default, so adding a default
// breaks the build.
static_assert(!LoadsWithoutScreenState<DataStore>);
static_assert(!SavesGridWithoutScreenState<DataStore>);
static_assert(!SavesPersonWithoutScreenState<DataStore>);

// The whole grid is one transaction: a row refused late in the save leaves none of the earlier
// ones behind.
TEST_F(RequestGridTest, AFailedSaveAppendsNothing) {
    // Two people times 48 saved days gives 96 cells with code 1, each one differing from the Unset
    // cell that was loaded.
    ASSERT_TRUE(LoadRequestGrid(ds(), kEntryGrid, kNotReschedulingOrEditing));
    const RequestWindow w = RequestWindow::For(2024, 3);
    for (int d = w.firstSavedDay(); d <= w.lastSavedDay(); ++d)
        for (int p = 1; p <= 2; ++p) ds().sEntryGrid(d, p) = "1           ";
    // The trigger refuses only April 9, 2024, the Tuesday that ends March's 48-day window.
    ASSERT_TRUE(
        f.db().exec("CREATE TRIGGER refuse BEFORE INSERT ON ReqAssnTbl WHEN NEW.DateRA = '2024-04-09' "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The failed save rolls back: no row remains and no transaction is left open.
    EXPECT_FALSE(SaveRequestGrid(ds(), clock, kNotReschedulingOrEditing));
    EXPECT_EQ(logRows(), 0);
    EXPECT_FALSE(f.db().inTransaction());

    ASSERT_TRUE(f.db().exec("DROP TRIGGER refuse"));
    // Once the trigger is dropped, the same grid saves all 2 × 48 rows.
    ASSERT_TRUE(SaveRequestGrid(ds(), clock, kNotReschedulingOrEditing));
    EXPECT_EQ(logRows(), 2 * 48);
}

// Each case uses a fresh store with one person and no rows. Copying the blank check-entry grid
// into the entry grid turns every cell from Unset to blank, so the save writes one blank row per
// saved day: 48 distinct dates from the Thursday to the Tuesday.
TEST(SaveRequestGrid, FortyEightDaysForMonthsStartingOnSundayAndSaturday) {
    struct Case {
        int month;
        const char* first;
        const char* last;
    };
    for (const Case c : {
             Case{9, "2024-08-29", "2024-10-15"},
             Case{6, "2024-05-23", "2024-07-09"},
         }) {
        StoreFixture f;
        ASSERT_TRUE(InsertPerson(f.db(), {.id = 1, .name = "Al"}));
        DataStore& ds = f.store();
        ds.nWorkYear = 2024;
        ds.nWorkMonth = c.month;
        ASSERT_TRUE(LoadRequestGrid(ds, kCheckEntryGrid, kNotReschedulingOrEditing));
        ds.sEntryGrid = ds.sCheckEntryGrid;
        ASSERT_TRUE(SaveRequestGrid(ds, FixedClock{DateTime{{2024, 1, 2}, 3, 4, 5}}, kNotReschedulingOrEditing));
        auto st = f.db().prepare("SELECT count(*), min(DateRA), max(DateRA), count(DISTINCT DateRA) FROM ReqAssnTbl");
        ASSERT_EQ(*st.step(), Step::Row);
        EXPECT_EQ(st.int32(0), 48) << c.month;
        EXPECT_EQ(st.text(1), c.first);
        EXPECT_EQ(st.text(2), c.last);
        EXPECT_EQ(st.int32(3), 48);
    }
}

// Rows with DataValid 1 (the default here) or 2 count as assignments. Superseded rows (0), another
// person and another call type do not. The lambda fails the test if the lookup itself returns an
// error.
TEST(HasCallAssignment, CurrentAndOldEraRowsOnly) {
    StoreFixture f;
    ASSERT_TRUE(InsertCall(f.db(), {.date = {2024, 3, 5}, .ctid = 1, .personId = 7}));
    ASSERT_TRUE(InsertCall(f.db(), {.date = {2024, 3, 6}, .ctid = 1, .personId = 7, .dataValid = 2}));
    ASSERT_TRUE(InsertCall(f.db(), {.date = {2024, 3, 7}, .ctid = 1, .personId = 7, .dataValid = 0}));
    auto has = [&](int day, int person, int ctid) {
        auto r = HasCallAssignment(f.store(), Ymd{2024, 3, day}, person, ctid);
        EXPECT_TRUE(r);
        return r && *r;
    };
    EXPECT_TRUE(has(5, 7, 1));
    EXPECT_TRUE(has(6, 7, 1));
    EXPECT_FALSE(has(7, 7, 1));
    EXPECT_FALSE(has(5, 8, 1));
    EXPECT_FALSE(has(5, 7, 2));
}

}  // namespace
}  // namespace veltrano
