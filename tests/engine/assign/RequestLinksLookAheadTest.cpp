/*
 * Checks what AssignWithLinkChain reports when a request link fails while subset call types are in
 * use. The link runs from ANN's WARD on kDay to WARD on the next day. Each case restarts the
 * subset-group rig, prepares the look-ahead, installs one link row and one person row, then lets
 * the case change cells of the follow-up day. It then forces the assignment at the cursor. A
 * served link leaves the follow-up cell marked and the violations list empty; a failed one leaves
 * a single message ending in the case's reason.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SubsetGroupFixture.h"
#include "engine/assign/RequestLinks.h"

namespace veltrano {
namespace {

using namespace test::subset_group;

using RequestLinksLookAheadTest = test::SubsetGroupTest;

// Written into the link row's weekday column; the link is only followed when this matches the
// weekday the rig gives kDay.
constexpr int kTuesday = 3;
// The target of the row's vector of +1; the expected message's Day = 11 is this day.
constexpr int kFollowUp = kDay + 1;

// With subset call types in use the look-ahead judges the linked person on the follow-up slot:
// ANN takes WARD on Tuesday the 10th, and a request link asks for WARD on the Wednesday after.
TEST_F(RequestLinksLookAheadTest, TheLookAheadGivesTheReasonsOfAFailedLink) {
    struct Case {
        std::string name;
        std::function<void(MonthSession&)> arrange;
        std::string reason;  // empty: the follow-up is served
    };
    auto& s = rig->session;
    // Returns a reference into the follow-up day's availability cube, so a case closes a person's
    // type there by writing 0.
    auto avail = [](MonthSession& ms, int person, int type) -> Flag& {
        return ms.model.bAvailCube(kFollowUp, person, type);
    };
    const std::vector<Case> cases{
        {"both free, both able for every subset call", [](MonthSession&) {}, ""},
        {"ANN alone can take the AUDIT of CLINIC: kept for it", [&](MonthSession& ms) { avail(ms, kBob, kAudit) = 0; },
         ", needed elsewhwere"},
        {"ANN cannot take the TEACH that only WARD parents", [&](MonthSession& ms) { avail(ms, kAnn, kTeach) = 0; },
         ", can not fill subset"},
        {"ANN's TEACH cell above the threshold",
         [](MonthSession& ms) { ms.model.nScheduleCube(kFollowUp, kAnn, kTeach) = 300; }, ", violates subset spacing"},
        {"ANN alone free for the follow-up: nothing to weigh", [&](MonthSession& ms) { avail(ms, kBob, kWard) = 0; },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // Runs after start() on every pass, so each case begins from a fresh look-ahead rather
        // than the one left by the case before.
        s.PrepareLookAhead();
        auto& links = g.store().nSpecialLinksBoth;
        EmptyList(links, Bounds{0, 10});
        // Link 7 runs WARD to WARD on kTuesday with vector +1; columns 9 and 10 at 0 impose no
        // holiday condition.
        AppendEntry(links, 0, {7, kWard, kWard, kTuesday, +1, 0, 0, 0, 0, 0, 0});
        EmptyList(g.store().nSpecialLinkPeople, Bounds{0, 1});
        AppendEntry(g.store().nSpecialLinkPeople, 0, {7, kAnn});
        c.arrange(s);

        s.run.nCurDay = kDay;
        s.run.nCurPerson = kAnn;
        s.run.nCurCallType = kWard;
        AssignWithLinkChain(s, kCommitForced);

        // Served means ANN's follow-up WARD cell holds the assigned marker 1000 + kWard; every
        // case with a reason must leave some other value there.
        EXPECT_EQ(rig->cell(kFollowUp, kAnn, kWard) == 1000 + kWard, c.reason.empty());
        const std::vector<std::string> expected = c.reason.empty()
                                                      ? std::vector<std::string>{}
                                                      : std::vector<std::string>{
                                                            "Rule violation - Failed request link to      Day = 11, "
                                                            "assignment = WARD,  ANN" +
                                                            c.reason};
        EXPECT_EQ(s.run.sViolations, expected);
    }
}

}  // namespace
}  // namespace veltrano
