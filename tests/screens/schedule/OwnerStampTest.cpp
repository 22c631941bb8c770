// The rescheduling window's stamp on the entry grid: its tag by mode, two stamps never equal,
// and which grid stamps the window still accepts as its own.

#include <gtest/gtest.h>

#include "screens/schedule/OwnerStamp.h"

namespace veltrano::test {
namespace {

// In the cases shown, state -1 with edit 0 gives "RS", state 0 with edit 1 gives "ED", both or
// neither give "XX"; state 1 and edit 2 do not count as those modes.
TEST(OwnerStampTest, TheTagComesFromTheModesAtLoad) {
    struct Case {
        int state, edit;
        const char* tag;
    } cases[] = {{-1, 0, "RS"}, {0, 1, "ED"}, {-1, 1, "XX"}, {0, 0, "XX"}, {1, 1, "ED"}, {-1, 2, "RS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << "/" << c.edit);
        EXPECT_EQ(OwnerTag(c.state, c.edit), c.tag);
        // The stamp starts with its two-letter tag, so the tag can be read back from the first two
        // characters.
        EXPECT_EQ(MakeOwnerStamp(OwnerTag(c.state, c.edit), DateTime{Ymd{2010, 3, 15}, 9, 5, 0}).substr(0, 2), c.tag);
    }
}

TEST(OwnerStampTest, TwoStampsOfTheSameSecondDiffer) {
    const DateTime now{Ymd{2010, 3, 15}, 9, 5, 7};
    // Same tag and same second: the stamps must still differ, so something besides tag and time
    // goes into each one.
    const std::string first = MakeOwnerStamp("RS", now);
    const std::string second = MakeOwnerStamp("RS", now);
    EXPECT_NE(first, second);
    // The time is written as "2010-03-15 09:05:07".
    EXPECT_NE(first.find("2010-03-15 09:05:07"), std::string::npos);
}

TEST(OwnerStampTest, OnlyTheWindowsOwnStampWithAMatchingTagIsValid) {
    const DateTime now{Ymd{2010, 3, 15}, 9, 5, 7};
    const std::string rs = MakeOwnerStamp("RS", now);
    const std::string ed = MakeOwnerStamp("ED", now);
    const std::string xx = MakeOwnerStamp("XX", now);
    struct Case {
        const char* name;
        std::string grid, own;
        int mode;
        bool valid;
    } cases[] = {
        {"rescheduling, own stamp", rs, rs, -1, true},
        {"editing, own stamp", ed, ed, 1, true},
        {"grid reloaded by another", "", rs, -1, false},
        {"another window's stamp", MakeOwnerStamp("RS", now), rs, -1, false},
        {"tag of the other mode", rs, rs, 1, false},
        {"both modes at load", xx, xx, -1, false},
    };
    // Valid needs the grid's stamp to equal the window's own and its tag to fit the mode: "RS" for
    // -1, "ED" for 1, and "XX" fits neither.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OwnerStampValid(c.grid, c.own, c.mode), c.valid);
    }
}

}  // namespace
}  // namespace veltrano::test
