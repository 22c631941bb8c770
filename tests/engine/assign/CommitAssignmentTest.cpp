/*
 * Checks CommitAssignment in its placement, forced and recorded modes on a three-person
 * PlacementRig run, where a commit walks a chain of linked days. Each test shapes cells,
 * availability, demand attributes and links, commits through commit, and reads back cells, needed
 * counts, marks, the violation list and the progress lines. commit also requires the day, type and
 * person cursors to read as before the call, so the walk over later days must restore them.
 * Refusal and RescheduleMessage build the expected texts, and the comparisons check their spacing
 * character for character.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PlacementRig.h"
#include "engine/assign/Placement.h"

namespace veltrano {
namespace {

// Types 1 and 2 are nights and type 3 is day work, as bits 0 and 1 of the mask 0b011 mark them.
constexpr int kNight = 1;
constexpr int kLinked = 2;
constexpr int kDayWork = 3;

class CommitAssignmentTest : public ::testing::Test {
protected:
    // Types 1 and 2 night calls, type 3 day work; three people.
    void SetUp() override { f.shapeRun(3, 3, 0b011); }

    // CommitAssignment reads the slot from the cursor. The checks after it require the cursor to
    // be back on the committed slot even when the commit has walked later days of a chain.
    void commit(int day, int person, int type, int mode) {
        f.setCursor(day, person, type);
        CommitAssignment(f.session, mode);
        EXPECT_EQ(f.session.run.nCurDay, day);
        EXPECT_EQ(f.session.run.nCurCallType, type);
        EXPECT_EQ(f.session.run.nCurPerson, person);
    }

    // For day 12, type 1 and person 2, this gives the rule text followed by "   Day   12    Call
    // type  Type 1    Person  Person 2".
    static std::string Refusal(const std::string& rule, int day, int type, int person) {
        return rule + "   Day   " + std::to_string(day) + "    Call type  Type " + std::to_string(type) +
               "    Person  Person " + std::to_string(person);
    }

    test::PlacementRig f;
};

TEST_F(CommitAssignmentTest, APlacementReservesALinkedDayWhoseMinimumIsMet) {
    // Day 10's night links to the linked type on day 11, so committing day 10 also handles day 11.
    f.link(10, kNight, kLinked);
    // Day 11 of the linked type needs one more person, but only beyond its minimum.
    f.session.run.bSlotToCheck(11, kLinked) = 1;
    f.attribute(11, kSlotOptionalDemand, kLinked) = 1;
    // On day 11, person 1's night cell of 100 gains 450 to read 550, and the day-work cell of 500
    // stays at 500. Both are marked in bOtherRuleMark, while the reserved type is not.
    f.cube(11, 1, kNight) = 100;
    f.cube(11, 1, kDayWork) = 500;
    f.setAvail(11, 1, kDayWork, true);
    // The slot's own day in the same situation is still filled.
    f.session.run.bSlotToCheck(10, kNight) = 1;
    f.attribute(10, kSlotOptionalDemand, kNight) = 1;

    commit(10, 1, kNight, kCommitPlacement);

    EXPECT_EQ(f.cube(10, 1, kNight), f.assigned(kNight));
    EXPECT_EQ(f.cube(11, 1, kLinked), -450);
    EXPECT_TRUE(f.avail(11, 1, kLinked));
    EXPECT_EQ(f.cube(11, kSlotNeeded, kLinked), 1);
    EXPECT_EQ(f.cube(11, 1, kNight), 550);
    EXPECT_EQ(f.cube(11, 1, kDayWork), 500);  // not raised above 450 twice, but marked
    const auto& marks = f.session.run.bOtherRuleMark;
    EXPECT_TRUE(marks(11, 1, kNight) && marks(11, 1, kDayWork));
    EXPECT_FALSE(marks(11, 1, kLinked));
    EXPECT_TRUE(f.violations().empty());
    EXPECT_TRUE(f.progress.empty());
}

TEST_F(CommitAssignmentTest, InDayAndNightModeAReservationSparesTheOtherKind) {
    // In day and night mode the reservation raises the other night type on day 11 to 450, but
    // leaves day work at 0 and unmarked.
    f.store.generalSettings.nDayAndNight = 1;
    f.link(10, kNight, kLinked);
    f.session.run.bSlotToCheck(11, kLinked) = 1;
    f.attribute(11, kSlotOptionalDemand, kLinked) = 1;
    commit(10, 1, kNight, kCommitPlacement);
    EXPECT_EQ(f.cube(11, 1, kLinked), -450);
    EXPECT_EQ(f.cube(11, 1, kNight), 450);
    EXPECT_EQ(f.cube(11, 1, kDayWork), 0);
    EXPECT_FALSE(f.session.run.bOtherRuleMark(11, 1, kDayWork));
}

TEST_F(CommitAssignmentTest, AForcedDayIsPlacedReservedOrRefusedWithTheseTexts) {
    struct Case {
        std::string name;
        int needed = 1;
        int works = 1;
        bool available = true;
        int cell = 0;
        bool withdrawn = false;
        bool predetermined = false;
        int byAssignmentOnly = 0;
        bool placed = false;
        std::optional<std::string> refusal = std::nullopt;
        int cellAfter = 0;
    };
    const std::string alreadyAssigned = "Rule Violation - Call already assigned ,  not scheduled";
    const std::string neededElsewhere = "Rule Violation - Person needed elsewhere - not scheduled";
    const std::string superceeding = "Rule Violation - Superceeding assignment,  not scheduled";
    const std::string invalid = "Rule Violation - Invalid assignment,  not scheduled";
    // A placed cell holds 1000 plus the call type, 1001 here, which is the value every placed case
    // expects.
    const int code = 1000 + kNight;
    // With nobody needed, a working day is refused as already assigned, while a day not worked
    // passes silently. By-assignment-only places even with nobody needed. A withdrawn person gets
    // -450 and "needed elsewhere". An unavailable cell of 450 gets "Superceeding", and 910, 920
    // and 950 get "Invalid", except 950 while applying predetermined entries, which is placed. An
    // unavailable person on a day with nobody needed, or on a day not worked, passes silently.
    const std::vector<Case> cases{
        {.name = "free", .placed = true, .cellAfter = code},
        {.name = "nobody needed", .needed = 0, .placed = false, .refusal = alreadyAssigned, .cellAfter = 0},
        {.name = "nobody needed, not worked that day", .needed = 0, .works = 0, .placed = false, .cellAfter = 0},
        {.name = "by assignment only", .needed = 0, .byAssignmentOnly = 1, .placed = true, .cellAfter = code},
        {.name = "withdrawn", .withdrawn = true, .placed = false, .refusal = neededElsewhere, .cellAfter = -450},
        {.name = "unavailable below 900",
         .available = false,
         .cell = 450,
         .placed = false,
         .refusal = superceeding,
         .cellAfter = 450},
        {.name = "not available",
         .available = false,
         .cell = 910,
         .placed = false,
         .refusal = invalid,
         .cellAfter = 910},
        {.name = "no days left",
         .available = false,
         .cell = 950,
         .placed = false,
         .refusal = invalid,
         .cellAfter = 950},
        {.name = "no days left, specific assignment of the calendar",
         .available = false,
         .cell = 950,
         .predetermined = true,
         .placed = true,
         .cellAfter = code},
        {.name = "vacation, specific assignment of the calendar",
         .available = false,
         .cell = 920,
         .predetermined = true,
         .placed = false,
         .refusal = invalid,
         .cellAfter = 920},
        {.name = "unavailable, nobody needed",
         .needed = 0,
         .available = false,
         .cell = 910,
         .placed = false,
         .cellAfter = 910},
        {.name = "unavailable, not worked that day",
         .works = 0,
         .available = false,
         .cell = 930,
         .placed = false,
         .cellAfter = 930},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // At -1 each refusal also reaches progress, so progress is expected to equal the violation
        // list.
        f.session.bInteractiveRun = -1;
        f.cube(12, kSlotNeeded, kNight) = c.needed;
        f.attribute(12, kSlotWorks, kNight) = c.works;
        f.attribute(12, kSlotByAssignmentOnly, kNight) = c.byAssignmentOnly;
        f.setAvail(12, 2, kNight, c.available);
        f.cube(12, 2, kNight) = c.cell;
        f.session.run.bApplyingPredetermined = c.predetermined;
        // Withdrawal is an entry of day, person and type in the model's list, not a cell value.
        if (c.withdrawn) AppendEntry(f.session.model.nWithdrawnSlots, 0, {12, 2, kNight});

        // Each case expects exactly one refusal line or none.
        commit(12, 2, kNight, kCommitForced);

        EXPECT_EQ(f.cube(12, 2, kNight), c.cellAfter);
        EXPECT_EQ(f.session.run.nNewAssignmentCount, c.placed ? 1 : 0);
        const std::vector<std::string> expected =
            c.refusal ? std::vector<std::string>{Refusal(*c.refusal, 12, kNight, 2)} : std::vector<std::string>{};
        EXPECT_EQ(f.violations(), expected);
        EXPECT_EQ(f.progress, expected);
    }
}

TEST_F(CommitAssignmentTest, AnEntryOfTheCalendarIsPlacedWhereItsSlotHasRoomAndNamedWhereItIsNot) {
    // The same slot committed as an imposed assignment (a rule, a link follow-up) and as an entry
    // of the calendar (a fixed assignment or an added call): the entry is never dropped unnamed.
    struct Case {
        std::string name;
        int needed = 2;
        int optional = 0;  // of the people needed, those beyond the minimum
        bool beyondMinimumCounted = false;
        int works = 1;
        bool available = true;
        int cell = 0;
        bool predetermined = false;
        int forcedCellAfter = 0;
        std::optional<std::string> forcedRefusal = std::nullopt;
        int recordedCellAfter = 0;
        std::optional<std::string> recordedRefusal = std::nullopt;
    };
    const std::string alreadyAssigned = "Rule Violation - Call already assigned ,  not scheduled";
    const std::string unnecessary = "Rule Violation - Unnecessary assignment,  not scheduled";
    const int code = 1000 + kNight;
    // Forced commits reserve with -450 when all the room is beyond the minimum (optional 2 of 2
    // needed), and stay silent on days not worked or for unavailable people. Recorded commits
    // place in both room cases and name every refusal: "Unnecessary" for a day not worked, and
    // "already assigned" for a full slot, even when the person is unavailable or has no days left.
    const std::vector<Case> cases{
        {.name = "two people, minimum 0: room beyond the minimum",
         .optional = 2,
         .beyondMinimumCounted = true,
         .forcedCellAfter = -450,
         .recordedCellAfter = code},
        {.name = "room within the minimum",
         .optional = 1,
         .beyondMinimumCounted = true,
         .forcedCellAfter = code,
         .recordedCellAfter = code},
        {.name = "not worked that day", .needed = 0, .works = 0, .recordedRefusal = unnecessary},
        {.name = "not worked that day, person unavailable",
         .needed = 0,
         .works = 0,
         .available = false,
         .cell = 930,
         .forcedCellAfter = 930,
         .recordedCellAfter = 930,
         .recordedRefusal = unnecessary},
        {.name = "full, person unavailable",
         .needed = 0,
         .available = false,
         .cell = 910,
         .forcedCellAfter = 910,
         .recordedCellAfter = 910,
         .recordedRefusal = alreadyAssigned},
        {.name = "full, no days left for the type",
         .needed = 0,
         .available = false,
         .cell = 950,
         .predetermined = true,
         .forcedCellAfter = 950,
         .recordedCellAfter = 950,
         .recordedRefusal = alreadyAssigned},
        {.name = "full", .needed = 0, .forcedRefusal = alreadyAssigned, .recordedRefusal = alreadyAssigned},
    };
    for (const auto& c : cases) {
        // Each case runs in both modes from a freshly shaped run, so the imposed and recorded
        // outcomes come from the same starting cells.
        for (const int mode : {kCommitForced, kCommitRecorded}) {
            SCOPED_TRACE(c.name + (mode == kCommitRecorded ? ", entry of the calendar" : ", imposed"));
            SetUp();
            f.session.bInteractiveRun = -1;
            f.cube(12, kSlotNeeded, kNight) = c.needed;
            f.attribute(12, kSlotOptionalDemand, kNight) = c.optional;
            f.session.run.bSlotToCheck(12, kNight) = c.beyondMinimumCounted ? 1 : 0;
            f.attribute(12, kSlotWorks, kNight) = c.works;
            f.setAvail(12, 2, kNight, c.available);
            f.cube(12, 2, kNight) = c.cell;
            f.session.run.bApplyingPredetermined = c.predetermined;

            commit(12, 2, kNight, mode);

            const bool recorded = mode == kCommitRecorded;
            EXPECT_EQ(f.cube(12, 2, kNight), recorded ? c.recordedCellAfter : c.forcedCellAfter);
            const auto& refusal = recorded ? c.recordedRefusal : c.forcedRefusal;
            const std::vector<std::string> expected =
                refusal ? std::vector<std::string>{Refusal(*refusal, 12, kNight, 2)} : std::vector<std::string>{};
            EXPECT_EQ(f.violations(), expected);
            EXPECT_EQ(f.progress, expected);
        }
    }
}

TEST_F(CommitAssignmentTest, OnlyTheEntrysOwnDayIsNamedNotTheDaysOfItsChain) {
    // An added call committed with its chain: a linked day whose type does not work is passed
    // over without a word, as for any imposed commit.
    f.session.bInteractiveRun = -1;
    // Day 11 of the linked type needs nobody and does not work. In recorded mode only day 10, the
    // entry's own day, could produce a line, and it is placed, so both lists stay empty.
    f.link(10, kNight, kLinked);
    f.cube(11, kSlotNeeded, kLinked) = 0;
    f.attribute(11, kSlotWorks, kLinked) = 0;
    commit(10, 1, kNight, kCommitRecorded);
    EXPECT_EQ(f.cube(10, 1, kNight), f.assigned(kNight));
    EXPECT_TRUE(f.violations().empty());
    EXPECT_TRUE(f.progress.empty());
}

TEST_F(CommitAssignmentTest, SomeRefusalsEndTheWalkOthersLetItGoOn) {
    struct Case {
        std::string name;
        bool withdrawn;
        bool laterDayPlaced;
    };
    // The two links chain days 10, 11 and 12. A middle day with nobody needed is refused, and the
    // walk stops before day 12. A withdrawn person on the middle day is also refused, but the walk
    // goes on and places day 12. Each case leaves one violation.
    for (const Case& c : {Case{"nobody needed on the middle day", false, false},
                          Case{"person withdrawn from the middle day", true, true}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        f.link(10, kNight, kLinked);
        f.link(11, kLinked, kLinked);
        if (c.withdrawn)
            AppendEntry(f.session.model.nWithdrawnSlots, 0, {11, 1, kLinked});
        else
            f.cube(11, kSlotNeeded, kLinked) = 0;

        commit(10, 1, kNight, kCommitForced);

        EXPECT_EQ(f.cube(10, 1, kNight), f.assigned(kNight));
        EXPECT_NE(f.cube(11, 1, kLinked), f.assigned(kLinked));
        EXPECT_EQ(f.cube(12, 1, kLinked) == f.assigned(kLinked), c.laterDayPlaced);
        EXPECT_EQ(f.violations().size(), 1u);
    }
}

TEST_F(CommitAssignmentTest, ARecordedDayBeforeTodayIsFilledWithoutChecksAndTodayIsChecked) {
    // The rig's clock makes day 15 today, so days 13 and 14 lie before it.
    f.clock.set(DateTime{{2025, 3, 15}, 9, 0, 0});
    f.session.bInteractiveRun = -1;
    // The three links make one chain from day 13 to day 16, and every day of it is set unavailable
    // with 910.
    f.link(13, kNight, kNight);
    f.link(14, kNight, kNight);
    f.link(15, kNight, kNight);
    for (int d = 13; d <= 16; ++d) {
        f.setAvail(d, 1, kNight, false);
        f.cube(d, 1, kNight) = 910;
    }

    // Day 14 lies before today and is filled over its 910 without checks. Day 13, behind the
    // committed day, is not touched, and day 16 never gets its turn after day 15 is refused.
    commit(14, 1, kNight, kCommitRecorded);

    EXPECT_EQ(f.cube(13, 1, kNight), 910);  // a past day of the chain keeps what it holds
    EXPECT_EQ(f.cube(13, kSlotNeeded, kNight), 1);
    EXPECT_EQ(f.cube(14, 1, kNight), f.assigned(kNight));
    EXPECT_EQ(f.cube(15, 1, kNight), 910);  // today: refused, and the walk ends
    EXPECT_EQ(f.cube(16, 1, kNight), 910);
    const std::vector<std::string> expected{
        Refusal("Rule Violation - Invalid assignment,  not scheduled", 15, kNight, 1)};
    EXPECT_EQ(f.violations(), expected);
    EXPECT_EQ(f.progress, expected);
}

TEST_F(CommitAssignmentTest, AnImposedCommitLeavesEveryDayBeforeTodayAsItIs) {
    // A rule, a request link or a link follow-up on a day already past: that day keeps what it
    // holds, and the chain goes on from today.
    f.clock.set(DateTime{{2025, 3, 15}, 9, 0, 0});
    f.session.bInteractiveRun = -1;
    f.link(13, kNight, kNight);
    f.link(14, kNight, kNight);
    f.link(15, kNight, kNight);
    f.setAvail(14, 1, kNight, false);
    f.cube(14, 1, kNight) = 920;  // away that day

    // Forced on past day 14, day 13 stays 0, day 14 keeps 920 and still needs one person, and the
    // walk places days 15 and 16 with no refusal.
    commit(14, 1, kNight, kCommitForced);

    EXPECT_EQ(f.cube(13, 1, kNight), 0);
    EXPECT_EQ(f.cube(14, 1, kNight), 920);
    EXPECT_EQ(f.cube(14, kSlotNeeded, kNight), 1);
    EXPECT_EQ(f.cube(15, 1, kNight), f.assigned(kNight));
    EXPECT_EQ(f.cube(16, 1, kNight), f.assigned(kNight));
    EXPECT_TRUE(f.violations().empty());
}

TEST_F(CommitAssignmentTest, ARefusalIsRecordedOnceShownEachTimeAndOnlyForDaysOfTheRange) {
    f.session.bInteractiveRun = -1;
    // The run ends on day 20, and nobody is needed on days 12, 25 or 33, so every commit below is
    // refused.
    f.store.options.nFinishDay = 20;
    for (int d : {12, 25, 33}) f.cube(d, kSlotNeeded, kNight) = 0;

    // Traced, this gives one violation and three progress lines: day 12 twice, then day 25.
    commit(12, 1, kNight, kCommitForced);
    commit(12, 1, kNight, kCommitForced);
    commit(25, 1, kNight, kCommitForced);  // inside the month, after the run's last day
    commit(33, 1, kNight, kCommitForced);  // the next month: neither shown nor recorded

    const std::string day12 = Refusal("Rule Violation - Call already assigned ,  not scheduled", 12, kNight, 1);
    const std::string day25 = Refusal("Rule Violation - Call already assigned ,  not scheduled", 25, kNight, 1);
    EXPECT_EQ(f.violations(), std::vector<std::string>{day12});
    EXPECT_EQ(f.progress, (std::vector<std::string>{day12, day12, day25}));
}

TEST_F(CommitAssignmentTest, AChainCommittedFromALinkedDayNeverRunsBackIntoTheHeldDay) {
    // The chain runs over days 10, 11 and 12, and day 10 is already held by person 1.
    f.link(10, kNight, kLinked);
    f.link(11, kLinked, kLinked);
    f.session.bInteractiveRun = -1;
    // The fixed night of day 10 is already placed; nobody else is needed there.
    f.cube(10, 1, kNight) = f.assigned(kNight);
    f.cube(10, kSlotNeeded, kNight) = 0;
    f.cube(kHeaderMaxDaysDay, 1, kNight) = 7;

    // Starting from day 11, the commit walks forward only. Day 10's need and person 1's night
    // maximum of 7 stay as set, while days 11 and 12 are placed, counting two new assignments.
    commit(11, 1, kLinked, kCommitForced);

    EXPECT_EQ(f.cube(10, kSlotNeeded, kNight), 0);
    EXPECT_EQ(f.cube(kHeaderMaxDaysDay, 1, kNight), 7);
    EXPECT_EQ(f.cube(11, 1, kLinked), f.assigned(kLinked));
    EXPECT_EQ(f.cube(12, 1, kLinked), f.assigned(kLinked));
    EXPECT_EQ(f.session.run.nNewAssignmentCount, 2);
    EXPECT_TRUE(f.progress.empty());
}

// The message of a rule a forced assignment of a rescheduled month breaks: a 28-character label.
std::string RescheduleMessage(const std::string& label, int day) {
    // Pads the label with spaces to 28 characters, so "Request no call", 15 characters long, is
    // followed by 13 spaces and then the four before "Day".
    return "Rule violation - " + label + std::string(28 - label.size(), ' ') + "    Day =  " + std::to_string(day) +
           "    Person 1    Type 1";
}

TEST_F(CommitAssignmentTest, ARescheduledMonthReportsTheRulesAForcedNightBreaks) {
    // The spacing line is written out with its own run of spaces rather than through
    // RescheduleMessage.
    const std::string spacing =
        "Rule violation - Call two days apart" + std::string(17 + 2 + 4, ' ') + "Day =  10    Person 1    Type 1";
    struct Case {
        std::string name;
        bool schedulersOwnMark;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"the scheduler did not set it",
         false,
         {RescheduleMessage("Request no call", 10), RescheduleMessage("Not Same Night", 10),
          RescheduleMessage("Incompatible Day and Night", 10), spacing}},
        {"the scheduler set it", true, {spacing}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The state -1 makes this a rescheduled month, in which a forced night reports the rules
        // it breaks.
        f.session.nMonthScheduleState = -1;
        f.session.bInteractiveRun = -1;
        // With 2 days off between nights, the cell 528 is reported by the spacing check, as the
        // test at the end of this file traces for 78.
        f.store.generalSettings.nDaysOffNightCall = 2;
        f.store.bUserNightAssign.redim({Bounds{0, 92}, Bounds{0, 3}}, 0);
        // With the store's user night-assign flag set at (38, 1), the three messages that come
        // from marks disappear, and only the spacing line is left.
        if (c.schedulersOwnMark) f.store.bUserNightAssign(10 + 28, 1) = 1;
        f.cube(10, 1, kNight) = 450 + 78;  // asked off, with a call two days away
        // The three marks each yield one message, in the order request, not same night,
        // incompatible day and night, ahead of the spacing line.
        f.session.run.bRequestMark(10, 1, kNight) = 1;
        f.session.run.bNotSameNightMark(10, 1, kNight) = 1;
        f.session.run.bDayNightMark(10, 1, kNight) = 1;

        commit(10, 1, kNight, kCommitForced);

        EXPECT_EQ(f.cube(10, 1, kNight), f.assigned(kNight));
        EXPECT_EQ(f.violations(), c.expected);
        EXPECT_EQ(f.progress, c.expected);
    }
}

TEST_F(CommitAssignmentTest, ARescheduledNightOutsideTheMonthNamesNoSpacing) {
    // Days of the months around this one produce nothing, as every message of the commit does.
    f.session.bInteractiveRun = -1;
    f.session.nMonthScheduleState = -1;
    f.store.bUserNightAssign.redim({Bounds{0, 92}, Bounds{0, 3}}, 0);
    // All five days are placed over their 203, but days -2, 0, 32 and 34 lie outside the month, so
    // only day 10 produces a line.
    for (int d : {-2, 0, 10, 32, 34}) {
        f.cube(d, 1, kNight) = 203;
        commit(d, 1, kNight, kCommitForced);
        EXPECT_EQ(f.cube(d, 1, kNight), f.assigned(kNight)) << d;
    }
    ASSERT_EQ(f.violations().size(), 1u);
    EXPECT_NE(f.violations()[0].find("Back to back"), std::string::npos);
    EXPECT_NE(f.violations()[0].find("Day =  10"), std::string::npos);
    EXPECT_EQ(f.progress, f.violations());
}

TEST_F(CommitAssignmentTest, TheSpacingLimitOfARescheduledNightFollowsTheDaysOff) {
    struct Case {
        int daysOff;
        int cell;
        bool reported;
    };
    // Traced boundaries: with 2 days off, 78 is reported and 77 is not; with 4, 8 is and 7 is not;
    // with 1, 203 is and 202 is not; with 0, neither 449 nor 899 is.
    for (const Case c : {Case{2, 77, false}, Case{2, 78, true}, Case{4, 7, false}, Case{4, 8, true},
                         Case{1, 202, false}, Case{1, 203, true}, Case{0, 449, false}, Case{0, 899, false}}) {
        SCOPED_TRACE(::testing::Message() << c.daysOff << " days off, cell " << c.cell);
        SetUp();
        f.session.nMonthScheduleState = -1;
        f.store.generalSettings.nDaysOffNightCall = c.daysOff;
        f.store.bUserNightAssign.redim({Bounds{0, 92}, Bounds{0, 3}}, 0);
        f.cube(10, 1, kNight) = c.cell;
        commit(10, 1, kNight, kCommitForced);
        EXPECT_EQ(f.violations().size(), c.reported ? 1u : 0u);
    }
}

}  // namespace
}  // namespace veltrano
