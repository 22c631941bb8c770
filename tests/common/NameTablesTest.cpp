#include <gtest/gtest.h>

#include "common/NameTables.h"

namespace veltrano {
namespace {

TEST(InitTables, NamesAreIndexedFromZero) {
    NameTables t;
    InitTables(t);
    EXPECT_EQ(t.sMonthNamesUpper[0], "JANUARY");
    EXPECT_EQ(t.sMonthNamesUpper[11], "DECEMBER");
    EXPECT_EQ(t.sMonthNames[8], "September");
    EXPECT_EQ(t.sDayNames[1 - 1], "Sunday");  // weekday 1 = Sunday
    EXPECT_EQ(t.sDayNamesUpper[6], "SATURDAY");
    EXPECT_EQ(t.sDayNames[3], "Wednesday");
}

TEST(InitTables, GeneratorConstants) {
    NameTables t;
    InitTables(t);
    struct Case {
        const char* name;
        int actual;
        int expected;
    };
    const Case cases[] = {
        {"nMarkRequestNoCall", t.nMarkRequestNoCall, 450},
        {"nMarkNoAssignment", t.nMarkNoAssignment, 900},
        {"nMarkNotAvailable", t.nMarkNotAvailable, 910},
        {"nMarkVacation", t.nMarkVacation, 920},
        {"nMarkOutsideDates", t.nMarkOutsideDates, 930},
        {"nMarkInactive", t.nMarkInactive, 950},
        {"nSpacingLevels", t.nSpacingLevels, 4},
        {"nSpacingFirstDay", t.nSpacingFirstDay, -5},
        {"nSpacingDaysAfter", t.nSpacingDaysAfter, 6},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;

    ASSERT_EQ(t.nSpacingWeights.lo(), 0);
    ASSERT_EQ(t.nSpacingWeights.hi(), 4);
    const int weights[] = {0, 203, 78, 28, 8};
    for (int k = 0; k <= 4; ++k) EXPECT_EQ(t.nSpacingWeights[k], weights[k]) << k;
    // A penalised "Request no call" cell must stay available.
    EXPECT_LT(t.nMarkRequestNoCall + t.nSpacingWeights[1], t.nMarkNoAssignment);
}

// The range of days to schedule has one home, the scheduling options; the name tables carry no
// copy that could disagree with it.
template <typename T>
concept CarriesTheDayRange = requires(T t) {
    t.nStartDay;
    t.nFinishDay;
};
static_assert(!CarriesTheDayRange<NameTables>);

}  // namespace
}  // namespace veltrano
