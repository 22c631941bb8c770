// A window whose call to the database fails says first, in words, what it could not do; the
// database's own text may follow below, never stand alone.

#include <string>

#include "screens/roads/RoadsRig.h"

namespace veltrano::test {
namespace {

class StoreFailureRoad : public RoadsTest {};

TEST_F(StoreFailureRoad, EveryWindowSaysWhatFailedBeforeTheDatabasesText) {
    ASSERT_TRUE(InsertPerson(db(), {.id = 1, .name = "Adams"}));
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Night"}));
    ASSERT_TRUE(InsertPersonCallType(db(), {.ctid = 1, .personId = 1}));
    // The schedules cannot be read: every window that looks for the months of the schedules fails.
    ASSERT_TRUE(ExecSql(db(), "ALTER TABLE \"Call\" RENAME TO Kept"));
    const char* const windows[] = {"frmShowDates",    "frmExsched",           "frmShowVacationEtc",
                                   "frmEditSchedule", "frmSchedulingOptions", "frmEdata"};
    for (const char* window : windows) {
        SCOPED_TRACE(window);
        questions.clear();
        open(window);
        ASSERT_FALSE(questions.shown().empty());
        for (const auto& shown : questions.shown()) {
            const std::size_t below = shown.text.find("\n\n");
            ASSERT_NE(below, std::string::npos) << shown.text;
            const std::string words = shown.text.substr(0, below);
            EXPECT_EQ(words.find("no such table"), std::string::npos) << shown.text;
            EXPECT_EQ(words.back(), '.') << shown.text;
            EXPECT_NE(shown.text.find("no such table", below), std::string::npos) << shown.text;
        }
        host.unloadForm(window);
        WindowDriver::settle();
    }
}

}  // namespace
}  // namespace veltrano::test
