// Which assignments report a failed two-way request link. A link NIGHT on a Friday -> day work
// on the Monday after, both ways: a person of the link who takes the Monday's day work is asked
// for the Friday night too, and is reported when somebody else already holds it. The day work
// that the person choice adds beside a night call (compatible same-day work) is committed on its
// own, without request links: its person is neither given the Friday night nor reported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ModelTestSupport.h"
#include "engine/assign/Placement.h"
#include "engine/assign/RequestLinks.h"
#include "engine/choose/ChoiceRig.h"
#include "engine/generate/GenerationRun.h"
#include "engine/run/RunRig.h"
#include "store/setup/RequestLinks.h"
#include "support/GroupBuilder.h"
#include "support/ScriptedQuestions.h"

namespace veltrano::request_link_messages {

// ---- one night choice in a fixed model --------------------------------------------------------

// March 2025: Friday the 7th, Monday the 10th. Type 1 a night call, type 2 day work that goes
// with it; people 1 to 3 are in the link, person 4 is not.
constexpr int kFriday = 7;
constexpr int kMonday = 10;
constexpr int kNightType = 1;
constexpr int kDayWorkType = 2;

class CompatibleDayWorkLinkTest : public test::ChoiceRig, public ::testing::Test {
protected:
    void SetUp() override {
        shapeChoice(4, 2, 0b01);
        store.generalSettings.nDayAndNight = 1;
        store.bCompatible(kDayWorkType, kNightType) = 1;
        // The link and its reverse row, as the loader doubles a two-way link.
        auto& both = store.nSpecialLinksBoth;
        EmptyList(both, Bounds{0, 10});
        AppendEntry(both, 0, {1, kNightType, kDayWorkType, 6, 3, 1, 0, 0, 0, 0, 0});
        AppendEntry(both, 0, {1, kDayWorkType, kNightType, 2, -3, 1, 0, 0, 0, 0, 0});
        auto& who = store.nSpecialLinkPeople;
        EmptyList(who, Bounds{0, 1});
        for (int p = 1; p <= 3; ++p) AppendEntry(who, 0, {1, 10 + p});
        // Person 4 holds the Friday night; the Monday needs three for its day work.
        cube(kFriday, 4, kNightType) = assigned(kNightType);
        cube(kFriday, kSlotNeeded, kNightType) = 0;
        cube(kMonday, kSlotNeeded, kDayWorkType) = 3;
    }

    void placeDayWork(int p) {
        setCursor(kMonday, p, kDayWorkType);
        AssignWithLinkChain(session, kCommitPlacement);
    }

    static std::string Failed(int p) {
        return "Rule violation - Failed request link to      Day = " + std::to_string(kFriday) +
               ", assignment = Type 1,  Person " + std::to_string(p) + ", assignment filled";
    }
};

TEST_F(CompatibleDayWorkLinkTest, DayWorkPlacedIsReportedAndDayWorkBesideANightIsNot) {
    placeDayWork(1);
    placeDayWork(2);
    EXPECT_EQ(violations(), (std::vector<std::string>{Failed(1), Failed(2)}));

    // Only person 3 can take the Monday night; the remaining day work goes with it.
    for (int p : {1, 2, 4}) setAvail(kMonday, p, kNightType, false);
    setCursor(kMonday, 0, kNightType);
    ChoosePersonForSlot(session);
    EXPECT_EQ(cube(kMonday, 3, kNightType), assigned(kNightType));
    EXPECT_EQ(cube(kMonday, 3, kDayWorkType), assigned(kDayWorkType));
    EXPECT_EQ(cube(kMonday, kSlotNeeded, kDayWorkType), 0);
    // Person 3 breaks the link as the other two do, but the day work beside the night carries no
    // request links: no report, and the Friday night stays person 4's.
    EXPECT_EQ(violations(), (std::vector<std::string>{Failed(1), Failed(2)}));
    EXPECT_EQ(cube(kFriday, 4, kNightType), assigned(kNightType));
    EXPECT_NE(cube(kFriday, 3, kNightType), assigned(kNightType));
}

TEST_F(CompatibleDayWorkLinkTest, DayWorkBesideANightDoesNotTakeTheOpenLinkedNight) {
    // The Friday night still open: the day work placed on the Monday brings its night with it,
    // the day work beside a Monday night does not.
    cube(kFriday, 4, kNightType) = 0;
    cube(kFriday, kSlotNeeded, kNightType) = 1;
    for (int p : {1, 2, 4}) setAvail(kMonday, p, kNightType, false);
    setCursor(kMonday, 0, kNightType);
    ChoosePersonForSlot(session);
    EXPECT_EQ(cube(kMonday, 3, kDayWorkType), assigned(kDayWorkType));
    EXPECT_EQ(cube(kFriday, kSlotNeeded, kNightType), 1);
    EXPECT_NE(cube(kFriday, 3, kNightType), assigned(kNightType));

    placeDayWork(1);
    EXPECT_EQ(cube(kFriday, 1, kNightType), assigned(kNightType));
    EXPECT_EQ(cube(kFriday, kSlotNeeded, kNightType), 0);
    EXPECT_TRUE(violations().empty());
}

// ---- whole runs -------------------------------------------------------------------------------

// September 2024, day and night work: NIGHT every day, CLINIC on weekdays for three people, and
// the link NIGHT on a Friday -> CLINIC on the Monday after, both ways, for the first people.
void FillLinkedGroup(test::GroupBuilder& b, int people, int linkPeople) {
    CallTypeRow night = test::NightCallType(1, "NIGHT");
    CallTypeRow clinic = test::DayWorkType(2, "CLINIC");
    clinic.AcSun = clinic.AcSat = clinic.AcHol = 0;
    clinic.CWNumP = clinic.CWMinNumP = 3;
    b.callType(night).callType(clinic);
    for (int p = 1; p <= people; ++p) b.person(test::NamedPerson(p, "P" + std::to_string(p)));
    b.dayAndNight();
    b.sql("INSERT INTO SpecialLinks VALUES (1, 1, 2, 6, 3, 1, 0, 0, 0, 0, 0)");
    for (int p = 1; p <= linkPeople; ++p)
        b.sql("INSERT INTO SpecialLinks_People VALUES (1, " + std::to_string(p) + ")");
}

// Every solution of the month (every start person): where a Friday night went outside the link,
// every person of the link on the Monday's CLINIC is reported, except one whose CLINIC came with
// the Monday night.
TEST(RequestLinkMessagesRunTest, EveryLinkPersonOnTheMondayIsReportedUnlessTheDayWorkCameWithTheNight) {
    struct Shape {
        int people, linkPeople;
    };
    int reported = 0, besideNight = 0;
    for (const Shape shape : {Shape{5, 4}, Shape{7, 5}}) {
        SCOPED_TRACE(std::to_string(shape.people) + " people, " + std::to_string(shape.linkPeople) + " linked");
        test::GroupBuilder b{2024, 9};
        FillLinkedGroup(b, shape.people, shape.linkPeople);
        b.load();
        test::SessionRig rig(b.store(), DateTime{Ymd{2024, 8, 1}, 12, 0, 0});
        test::ScriptedQuestions questions;
        auto first = StartScheduling(rig.session, questions);
        ASSERT_TRUE(first && *first);
        MonthSession& s = rig.session;
        const MonthSessionState saved = s;
        const auto& m = s.model;
        for (int start = 1; start <= m.NP; ++start) {
            SCOPED_TRACE("start person " + std::to_string(start));
            static_cast<MonthSessionState&>(s) = saved;
            s.lasting.nStartPerson = start;
            ASSERT_TRUE(GenerateSchedule(s, questions, false, true));
            if (s.run.nPassFailed != 0) continue;
            const int night = m.nCallTypeIndexById(1);
            const int clinic = m.nCallTypeIndexById(2);
            auto holds = [&](int day, int p, int c) {
                return m.nScheduleCube(day, p, c) == 1000 + m.nScheduleCube(kHeaderIdDay, kSlotNeeded, c);
            };
            for (int friday : {6, 13, 20, 27}) {
                const int monday = friday + 3;
                bool outside = false;
                for (int p = shape.linkPeople + 1; p <= m.NP; ++p) outside = outside || holds(friday, p, night);
                if (!outside) continue;
                for (int p = 1; p <= shape.linkPeople; ++p) {
                    if (!holds(monday, p, clinic)) continue;
                    const std::string text =
                        "Rule violation - Failed request link to      Day = " + std::to_string(friday) +
                        ", assignment = NIGHT,  P" + std::to_string(p) + ", assignment filled";
                    int times = 0;
                    for (const auto& v : s.run.sViolations) times += v == text ? 1 : 0;
                    if (times == 1) {
                        ++reported;
                    } else {
                        EXPECT_EQ(times, 0) << text;
                        EXPECT_TRUE(holds(monday, p, night)) << "P" << p << " on day " << monday << " unreported";
                        ++besideNight;
                    }
                }
            }
        }
    }
    EXPECT_GT(reported, 0);
    EXPECT_GT(besideNight, 0);
}

}  // namespace veltrano::request_link_messages
