/*
 * Exercises AssignWithLinkChain, RecordSpecialLink and ApplyPendingRequestLinks on a PlacementRig
 * of three people and three call types, with request links written straight into nSpecialLinksBoth
 * and nSpecialLinkPeople. The main table places person 1 on a Monday type-1 night call and checks
 * whether the type-2 follow-up on Tuesday is committed, skipped silently or reported with a given
 * reason. Later tests cover a failure past the run's last day, two-way links, chains mixing
 * call-type and request links, and hits recorded from fixed assignments and replayed afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlacementRig.h"
#include "engine/assign/Placement.h"
#include "engine/assign/RequestLinks.h"
#include "store/setup/RequestLinks.h"

namespace veltrano {
namespace {

// Types 1 and 2 are both shaped as night calls by SetUp's 0b011; type 3 is day work.
constexpr int kNight = 1;
constexpr int kLinked = 2;
constexpr int kDayWork = 3;
constexpr int kMonday = 10;  // 10 March 2025
// Weekday value of kMonday as stored in link rows; Tuesday is kMondayWeekday + 1, as the two-way
// test uses.
constexpr int kMondayWeekday = 2;

// One row of nSpecialLinksBoth as links() writes it. vector is the day offset from the reference
// day to the linked one: +1 is the next day and -1 the day before. The holiday fields fill columns
// 9 and 10; the cases use 1 to require a holiday and -1 to forbid one.
struct LinkRow {
    int linkId;
    int reference;  // CTID
    int linked;     // CTID
    int weekday;
    int vector;
    int sourceHoliday = 0;
    int destinationHoliday = 0;
};

class RequestLinksTest : public ::testing::Test {
protected:
    // Types 1 and 2 night calls, type 3 day work; three people.
    void SetUp() override { f.shapeRun(3, 3, 0b011); }

    // Rows as nSpecialLinksBoth holds them (a two-way link is given with its reverse row).
    void links(const std::vector<LinkRow>& rows, const std::vector<std::pair<int, int>>& people) {
        auto& both = f.store.nSpecialLinksBoth;
        // Eleven columns, 0..10, the width each appended row fills.
        EmptyList(both, Bounds{0, 10});
        for (const auto& l : rows)
            AppendEntry(both, 0,
                        {l.linkId, l.reference, l.linked, l.weekday, l.vector, 0, 0, 0, 0, l.sourceHoliday,
                         l.destinationHoliday});
        auto& who = f.store.nSpecialLinkPeople;
        EmptyList(who, Bounds{0, 1});
        // People are stored by PersonID, which the rig sets to 10 + person, so the pair {7, 1} is
        // written as {7, 11}.
        for (auto [linkId, person] : people) AppendEntry(who, 0, {linkId, 10 + person});
    }

    // After the chain has visited other days, the cursor's day and type must be back where they
    // started; the checks below demand it.
    void assignWithLinks(int day, int person, int type, int mode = kCommitForced) {
        f.setCursor(day, person, type);
        AssignWithLinkChain(f.session, mode);
        EXPECT_EQ(f.session.run.nCurDay, day);
        EXPECT_EQ(f.session.run.nCurCallType, type);
    }

    // Builds the exact violation text for a failed link. The spacing inside the literal has to
    // match character for character, and reason carries its own leading comma.
    static std::string Failed(int day, int type, int person, const std::string& reason) {
        return "Rule violation - Failed request link to      Day = " + std::to_string(day) + ", assignment = Type " +
               std::to_string(type) + ",  Person " + std::to_string(person) + reason;
    }

    test::PlacementRig f;
};

TEST_F(RequestLinksTest, AFollowUpIsQueuedAndCommittedOrReportedWithItsReason) {
    struct Case {
        std::string name;
        std::function<void(test::PlacementRig&)> arrange;
        bool placed;
        std::string reason;  // empty: no report
    };
    const int day = kMonday + 1;
    // Returns an arrange step that writes a value into person 1's Tuesday type-2 cell and sets its
    // availability. This lets one row cover each cell value the cases name.
    auto cell = [day](int value, bool available) {
        return [=](test::PlacementRig& r) {
            r.cube(day, 1, kLinked) = value;
            r.setAvail(day, 1, kLinked, available);
        };
    };
    const std::vector<Case> cases{
        {"served", [](test::PlacementRig&) {}, true, ""},
        {"filled by somebody else", [day](test::PlacementRig& r) { r.cube(day, kSlotNeeded, kLinked) = 0; }, false,
         ", assignment filled"},
        {"already the person's",
         [day](test::PlacementRig& r) {
             // The slot's need is zero, but the cell already holds person 1's marker. The link
             // counts as served and nothing is reported.
             r.cube(day, kSlotNeeded, kLinked) = 0;
             r.cube(day, 1, kLinked) = r.assigned(kLinked);
         },
         true, ""},
        {"unavailable below 900", cell(100, false), false, ", needed elsewhwere"},
        {"not available", cell(910, false), false, ", not available"},
        {"vacation", cell(920, false), false, ", not available"},
        {"outside the person's dates", cell(930, false), false, ", not active for call type"},
        {"no days left", cell(950, false), false, ", maximum days exceeded"},
        {"available at 900", cell(900, true), false, ", assignment filled"},
        {"asked off", [day](test::PlacementRig& r) { r.session.run.bRequestMark(day, 1, kLinked) = 1; }, false,
         ", request no call"},
        {"partner on the night", [day](test::PlacementRig& r) { r.session.run.bNotSameNightMark(day, 1, kLinked) = 1; },
         false, ", request no call"},
        {"a subset call slot", [day](test::PlacementRig& r) { r.attribute(day, kSlotSubsetStatus, kLinked) = 1; },
         false, ""},
        {"reference must be a holiday", [](test::PlacementRig& r) { r.store.nSpecialLinksBoth(9, 1) = 1; }, false, ""},
        {"follow-up must not be a holiday",
         [day](test::PlacementRig& r) {
             // -1 in the destination column forbids a holiday follow-up. Marking Tuesday a holiday
             // then makes the link skip without a report.
             r.store.nSpecialLinksBoth(10, 1) = -1;
             r.attribute(day, kSlotHoliday, kLinked) = 1;
         },
         false, ""},
        {"follow-up must be a holiday, and is",
         [day](test::PlacementRig& r) {
             // 1 in the destination column requires a holiday follow-up, and Tuesday is marked
             // one, so the link is served.
             r.store.nSpecialLinksBoth(10, 1) = 1;
             r.attribute(day, kSlotHoliday, kLinked) = 1;
         },
         true, ""},
        {"another weekday", [](test::PlacementRig& r) { r.store.nSpecialLinksBoth(3, 1) = 3; }, false, ""},
        {"another person's link", [](test::PlacementRig& r) { r.store.nSpecialLinkPeople(1, 1) = 12; }, false, ""},
        {"needed for the day's other demand (difficulty 1)",
         [day](test::PlacementRig& r) {
             // Zeroing the day work's need leaves Tuesday's type-1 night as the other demand. With
             // persons 2 and 3 closed to it, only person 1 can fill it, so at difficulty 1 the
             // follow-up is refused.
             r.session.run.nDifficulty = 1;
             r.cube(day, kSlotNeeded, kDayWork) = 0;
             // Only person 1 can take the night call of type 1 that day.
             for (int p = 2; p <= 3; ++p) r.setAvail(day, p, kNight, false);
         },
         false, ", needed elsewhwere"},
        {"the same at difficulty 0: no pruning",
         [day](test::PlacementRig& r) {
             // Same arrangement with nDifficulty left unset; at difficulty 0 the check is skipped
             // and the follow-up is placed.
             r.cube(day, kSlotNeeded, kDayWork) = 0;
             for (int p = 2; p <= 3; ++p) r.setAvail(day, p, kNight, false);
         },
         true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand so each case starts from a freshly shaped rig instead of the edits of the
        // case before.
        SetUp();
        // Link 7: type 1 on a Monday pulls type 2 on the next day, for person 1 only.
        links({{7, kNight, kLinked, kMondayWeekday, +1}}, {{7, 1}});
        // Runs after links() so a case can overwrite link rows as well as cube cells.
        c.arrange(f);

        assignWithLinks(kMonday, 1, kNight);

        // The reference assignment is forced, so it stands whatever becomes of the link.
        EXPECT_EQ(f.cube(kMonday, 1, kNight), f.assigned(kNight));
        EXPECT_EQ(f.cube(day, 1, kLinked) == f.assigned(kLinked), c.placed);
        const std::vector<std::string> expected =
            c.reason.empty() ? std::vector<std::string>{} : std::vector<std::string>{Failed(day, kLinked, 1, c.reason)};
        // Silent skips (weekday, person, holiday, subset slot) must leave the violations list
        // empty, as the served cases do.
        EXPECT_EQ(f.violations(), expected);
    }
}

TEST_F(RequestLinksTest, AFailedLinkAfterTheRunsLastDayIsShownButNotRecorded) {
    links({{7, kNight, kLinked, kMondayWeekday, +1}}, {{7, 1}});
    // With bInteractiveRun -1 and nFinishDay on the Monday, the Tuesday failure falls after the
    // last day. It goes only to the progress log.
    f.session.bInteractiveRun = -1;
    f.store.options.nFinishDay = kMonday;
    // Tuesday's type 2 needs nobody, so the link fails with the reason "assignment filled".
    f.cube(kMonday + 1, kSlotNeeded, kLinked) = 0;
    assignWithLinks(kMonday, 1, kNight);
    EXPECT_TRUE(f.violations().empty());
    EXPECT_EQ(f.progress, std::vector<std::string>{Failed(kMonday + 1, kLinked, 1, ", assignment filled")});
}

TEST_F(RequestLinksTest, ATwoWayLinkDoesNotBounceBack) {
    // Type 1 on Monday with type 2 the day after, and back: type 2 on Tuesday with type 1 the day before.
    for (int start : {kNight, kLinked}) {
        SCOPED_TRACE(start);
        SetUp();
        // Link 8 is given in both directions: the reverse row sits on Tuesday's weekday with
        // vector -1. Person 1 holds it.
        links({{8, kNight, kLinked, kMondayWeekday, +1}, {8, kLinked, kNight, kMondayWeekday + 1, -1}}, {{8, 1}});
        if (start == kNight)
            assignWithLinks(kMonday, 1, kNight);
        else
            assignWithLinks(kMonday + 1, 1, kLinked);

        EXPECT_EQ(f.cube(kMonday, 1, kNight), f.assigned(kNight));
        EXPECT_EQ(f.cube(kMonday + 1, 1, kLinked), f.assigned(kLinked));
        EXPECT_EQ(f.cube(kMonday, kSlotNeeded, kNight), 0);
        EXPECT_EQ(f.cube(kMonday + 1, kSlotNeeded, kLinked), 0);
        // One queue entry and two new assignments, whichever end is placed first. The reverse row
        // does not queue the starting slot a second time.
        EXPECT_EQ(ListCount(f.session.commits.nRequestLinkQueue), 1);
        EXPECT_EQ(f.session.run.nNewAssignmentCount, 2);
        EXPECT_TRUE(f.violations().empty());
    }
}

TEST_F(RequestLinksTest, LinksFollowLinksAndEveryChainDayIsExamined) {
    // A call-type link joins type 1 on Monday to type 2 on Tuesday; request links go from type 2 on
    // Tuesday to type 3 on Wednesday and from there to type 1 on Thursday.
    f.link(kMonday, kNight, kLinked);
    // Link 5 starts from Tuesday's type 2 and link 6 from Wednesday's type 3, each keyed to the
    // weekday of its reference day.
    links({{5, kLinked, kDayWork, kMondayWeekday + 1, +1}, {6, kDayWork, kNight, kMondayWeekday + 2, +1}},
          {{5, 1}, {6, 1}});
    // Tuesday's type 2 is already filled: the chain is refused there, its links still apply.
    f.cube(kMonday + 1, kSlotNeeded, kLinked) = 0;

    assignWithLinks(kMonday, 1, kNight);

    EXPECT_EQ(f.cube(kMonday, 1, kNight), f.assigned(kNight));
    // Tuesday's slot is refused, yet the chain still reaches Wednesday and Thursday through the
    // links hanging off it.
    EXPECT_NE(f.cube(kMonday + 1, 1, kLinked), f.assigned(kLinked));
    EXPECT_EQ(f.cube(kMonday + 2, 1, kDayWork), f.assigned(kDayWork));
    EXPECT_EQ(f.cube(kMonday + 3, 1, kNight), f.assigned(kNight));
    EXPECT_EQ(f.violations().size(), 1u);  // the refusal of Tuesday
}

TEST_F(RequestLinksTest, HitsOfFixedAssignmentsAreRecordedThenAppliedWhileStillHeld) {
    links({{7, kNight, kLinked, kMondayWeekday, +1}, {9, kNight, kDayWork, kMondayWeekday, +2}},
          {{7, 1}, {9, 1}, {9, 2}});
    // Commits a forced type-1 night for a person, then records any special-link hits that
    // placement triggers.
    auto fix = [&](int day, int person) {
        f.setCursor(day, person, kNight);
        CommitAssignment(f.session, kCommitForced);
        RecordSpecialLink(f.session);
    };
    fix(kMonday, 1);      // two links of person 1
    fix(kMonday + 7, 2);  // one link of person 2
    fix(kMonday + 1, 3);  // a Tuesday: no link
    auto& hits = f.session.run.nSpecialLinkHits;
    // Three hits: links 7 and 9 for person 1 on the Monday, and link 9 for person 2 a week later.
    // Person 3's Tuesday adds none.
    ASSERT_EQ(ListCount(hits), 3);
    // Rows 0..3 of each hit column hold link id, day, person index and call type.
    EXPECT_EQ((std::vector<int>{hits(0, 1), hits(1, 1), hits(2, 1), hits(3, 1)}),
              (std::vector<int>{7, kMonday, 1, kNight}));
    EXPECT_EQ((std::vector<int>{hits(0, 3), hits(1, 3), hits(2, 3), hits(3, 3)}),
              (std::vector<int>{9, kMonday + 7, 2, kNight}));

    // Person 2 no longer holds the slot of the last hit: it is passed over.
    f.cube(kMonday + 7, 2, kNight) = 0;
    // The cursor is moved away first, and the checks below show where ApplyPendingRequestLinks
    // leaves it.
    f.setCursor(1, 3, kDayWork);
    ApplyPendingRequestLinks(f.session);

    EXPECT_EQ(f.cube(kMonday + 1, 1, kLinked), f.assigned(kLinked));
    EXPECT_EQ(f.cube(kMonday + 2, 1, kDayWork), f.assigned(kDayWork));
    // Link 9's vector +2 would put person 2 on day kMonday + 9. The hit is passed over because the
    // reference slot is no longer held.
    EXPECT_NE(f.cube(kMonday + 9, 2, kDayWork), f.assigned(kDayWork));
    EXPECT_EQ(f.session.run.nCurDay, 1);
    EXPECT_EQ(f.session.run.nCurCallType, kDayWork);
    EXPECT_EQ(f.session.run.nCurPerson, 2);  // the person of the last hit, applied or not
}

TEST_F(RequestLinksTest, AnEditedScheduleRecordsNoHits) {
    links({{7, kNight, kLinked, kMondayWeekday, +1}}, {{7, 1}});
    // nEditMode 1 stops RecordSpecialLink from storing a hit, even though link 7 matches the
    // Monday night.
    f.session.nEditMode = 1;
    f.setCursor(kMonday, 1, kNight);
    CommitAssignment(f.session, kCommitPlacement);
    RecordSpecialLink(f.session);
    EXPECT_EQ(ListCount(f.session.run.nSpecialLinkHits), 0);
}

}  // namespace
}  // namespace veltrano
