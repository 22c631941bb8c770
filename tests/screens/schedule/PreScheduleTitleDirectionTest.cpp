#include <gtest/gtest.h>

#include <QString>

#include "screens/schedule/PreScheduleView.h"

namespace veltrano {
namespace {

// A group name written right to left keeps its place at the start of the pre-schedule's title: the
// title runs left to right, the name isolated; a Latin name is left as it is.
TEST(PreScheduleTitleDirection, GroupNameStaysFirstWhateverItsScript) {
    for (bool numbers : {false, true}) {
        const std::string title = PreScheduleTitle("מחלקה פנימית North", numbers);
        EXPECT_FALSE(QString::fromStdString(title).isRightToLeft()) << title;
        EXPECT_EQ(title.rfind("\u2068מחלקה פנימית North\u2069  VELTRANO PRE-SCHEDULE", 0), 0u) << title;
    }
    EXPECT_EQ(PreScheduleTitle("NORTH", false), "NORTH  VELTRANO PRE-SCHEDULE");
}

}  // namespace
}  // namespace veltrano
