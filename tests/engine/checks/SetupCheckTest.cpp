/*
 * Tests RunCheckSetup, which runs a number-of-people test, a links test and a
 * number-of-people-after-links test in that order. It writes a Begin and a Passed or Failed line
 * for each and ends with PASSED or FAILED. Each case rebuilds the model, sets the check mode, then
 * compares the result, the progress lines and the mode left behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/checks/CheckRig.h"
#include "engine/checks/SetupCheck.h"
#include "engine/checks/ShortfallModes.h"

namespace veltrano {
namespace {

using test::CheckRig;
using Lines = std::vector<std::string>;

constexpr int kDay = 10;

class RunCheckSetupTest : public CheckRig, public ::testing::Test {};

TEST_F(RunCheckSetupTest, TheOutcomeOfEachTestDecidesTheLinesAndTheResult) {
    struct Case {
        const char* what;
        int checkMode;
        std::function<void(CheckRig&)> set;
        bool result;
        int modeAfter;
        Lines lines;
    };
    // The result follows only the first people test, so a later failure still returns true but
    // ends with FAILED. kReportShortfall becomes kLinkOffReported, kCorrectDemand becomes
    // kLinkOffQuiet, and kOpenSlots stays as it is.
    const std::vector<Case> cases{
        {"everything passes",
         kReportShortfall,
         [](CheckRig&) {},
         true,
         kLinkOffReported,
         {"BEGIN SET UP CHECK", "Begin number of people test", "Passed - enough people test", "Begin links test",
          "Passed - links test", "Begin number of people after links test", "Passed - enough people after links test",
          "END SET UP CHECK - PASSED"}},
        {"only the links test fails (slots of different sizes)",
         kReportShortfall,
         [](CheckRig& r) {
             // Linked demands of 2 and 1 fail the links test, though nobody is short.
             r.link(kDay, 1, 2);
             r.need(kDay, 1, 2);
             r.need(kDay + 1, 2, 1);
         },
         true,
         kLinkOffReported,
         {"BEGIN SET UP CHECK", "Begin number of people test", "Passed - enough people test", "Begin links test",
          "Failed - links test", "Begin number of people after links test", "Passed - enough people after links test",
          "END SET UP CHECK - FAILED"}},
        {"enough people only until the links are applied",
         kReportShortfall,
         [](CheckRig& r) {
             // Only person 2 takes both linked slots, so the links test passes. Applying the link
             // withdraws person 1 from Type 1 on day 10, which leaves person 2 alone for Types 1
             // and 3.
             r.link(kDay, 1, 2);
             r.need(kDay, 1, 1);
             r.need(kDay, 3, 1);
             r.need(kDay + 1, 2, 1);
             r.only(kDay, 1, {1, 2});
             r.only(kDay, 3, {2});
             r.only(kDay + 1, 2, {2, 3});
         },
         true,
         kLinkOffReported,
         {"BEGIN SET UP CHECK", "Begin number of people test", "Passed - enough people test", "Begin links test",
          "Passed - links test", "Begin number of people after links test",
          "Link causes failure.  Day 10 Call type 'Type 1'", "Failed - enough people after links test",
          "END SET UP CHECK - FAILED"}},
        {"short before the links in the report mode",
         kReportShortfall,
         [](CheckRig& r) {
             // Two are needed but only person 1 is free. Report mode lists the short types for the
             // day, and the after-links test fails again.
             r.need(kDay, 1, 2);
             r.only(kDay, 1, {1});
         },
         false,
         kLinkOffReported,
         {"BEGIN SET UP CHECK", "Begin number of people test",
          "FAILED - Day =  10.  One person short for the following call types.", "   Type 1",
          "Failed - enough people test", "Begin links test", "Passed - links test",
          "Begin number of people after links test", "Failed - enough people after links test",
          "END SET UP CHECK - FAILED"}},
        {"short before the links, the demand corrected",
         kCorrectDemand,
         [](CheckRig& r) {
             // With the demand corrected, no detail lines are written, and the after-links test
             // reports no additional failures.
             r.need(kDay, 1, 2);
             r.only(kDay, 1, {1});
         },
         false,
         kLinkOffQuiet,
         {"BEGIN SET UP CHECK", "Begin number of people test", "Failed - enough people test", "Begin links test",
          "Passed - links test", "Begin number of people after links test", "No additional failures after links test",
          "END SET UP CHECK - FAILED"}},
        {"another mode stays as it is",
         kOpenSlots,
         [](CheckRig&) {},
         true,
         kOpenSlots,
         {"BEGIN SET UP CHECK", "Begin number of people test", "Passed - enough people test", "Begin links test",
          "Passed - links test", "Begin number of people after links test", "Passed - enough people after links test",
          "END SET UP CHECK - PASSED"}},
    };
    for (const auto& c : cases) {
        shapeChecks(3, 3);
        c.set(*this);
        mode(c.checkMode);
        EXPECT_EQ(RunCheckSetup(session), c.result) << c.what;
        EXPECT_EQ(progress, c.lines) << c.what;
        EXPECT_EQ(session.run.nCheckMode, c.modeAfter) << c.what;
    }
}

// With separate day and night assignments: Types 1 and 3 night calls, Type 2 day work. Applying
// the link of Type 1 leaves person 2 alone for both nights of day 10.
TEST_F(RunCheckSetupTest, NightsAndDaysAreTestedApartAndAFailureCarriesToTheDays) {
    // As the comment above states, the mask marks Types 1 and 3 as night calls. nDayAndNight
    // splits each people test into nights, then days.
    shapeChecks(3, 3, 0b101);
    store.generalSettings.nDayAndNight = 1;
    link(kDay, 1, 1);
    need(kDay, 1, 1);
    need(kDay, 3, 1);
    need(kDay + 1, 1, 1);
    only(kDay, 1, {1, 2});
    only(kDay, 3, {2});
    only(kDay + 1, 1, {2, 3});
    mode(kCorrectDemand);
    // The first people tests pass, so the result is true. After person 1 is withdrawn, the nights
    // fail after the links test, and the run ends FAILED.
    EXPECT_TRUE(RunCheckSetup(session));
    EXPECT_EQ(
        progress,
        (Lines{"BEGIN SET UP CHECK", "Begin number of people test - nights", "Passed - enough people test - nights",
               "Begin number of people test - days", "Passed - enough people test - days", "Begin links test",
               "Passed - links test", "Begin number of people after links test - nights",
               "Failed - enough people after links test - nights", "Begin number of people after links test - days",
               "No additional failures after links test - days", "END SET UP CHECK - FAILED"}));
}

}  // namespace
}  // namespace veltrano
