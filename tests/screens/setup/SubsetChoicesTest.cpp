#include <gtest/gtest.h>

#include "screens/setup/SubsetChoices.h"

namespace veltrano {
namespace {

TEST(SubsetChoices, OptionsReadAndWriteBothWays) {
    struct Case {
        int option;
        SubsetPriority priority;
        bool office;
        bool defaultTicks;
    };
    const Case cases[] = {
        {0, SubsetPriority::Lowest, false, true},  // no stored row
        {1, SubsetPriority::Highest, false, false},
        {2, SubsetPriority::Lowest, false, false},
        {3, SubsetPriority::Statistics, false, false},
        {11, SubsetPriority::Highest, true, false},
        {12, SubsetPriority::Lowest, true, false},
        {13, SubsetPriority::Statistics, true, false},
        // Values the window never writes choose the highest priority; 10 itself is no office call.
        {4, SubsetPriority::Highest, false, false},
        {10, SubsetPriority::Highest, false, false},
        {-1, SubsetPriority::Highest, false, false},
        {10 + 10, SubsetPriority::Highest, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const SubsetChoice choice = DecodeSubsetOption(c.option);
        EXPECT_EQ(choice.priority, c.priority);
        EXPECT_EQ(choice.office, c.office);
        EXPECT_EQ(choice.defaultTicks, c.defaultTicks);
        if ((c.option >= 1 && c.option <= 3) || (c.option >= 11 && c.option <= 13)) {
            EXPECT_EQ(EncodeSubsetOption(choice.priority, choice.office), c.option);
        }
    }
}

TEST(SubsetChoices, CandidatesLeaveOutSubsetTypesAndTickByKindOrByStoredRow) {
    // Subset type 3 is a night call; 5 is another subset type.
    const std::vector<SetCandidateSource> active = {
        {1, "Day", false, 0, true},  {2, "Night", false, 1, false}, {3, "Sub", true, 1, true},
        {4, "Late", false, 1, true}, {5, "Office", true, 0, false}, {6, "Clinic", false, 0, false},
    };
    auto describe = [](const std::vector<SetCandidate>& rows) {
        std::string out;
        for (const auto& r : rows) out += std::to_string(r.ctid) + (r.checked ? "+" : "-") + " ";
        return out;
    };
    EXPECT_EQ(describe(SubsetSetCandidates(active, 3, 1, true)), "1- 2+ 4+ 6- ");   // same kind: night calls
    EXPECT_EQ(describe(SubsetSetCandidates(active, 3, 0, true)), "1+ 2- 4- 6+ ");   // the editor shows day work
    EXPECT_EQ(describe(SubsetSetCandidates(active, 3, 1, false)), "1+ 2- 4+ 6- ");  // the stored pairs
    EXPECT_TRUE(SubsetSetCandidates({}, 3, 1, true).empty());
    // The subset type itself is left out even when it is not marked as a subset.
    EXPECT_EQ(describe(SubsetSetCandidates({{3, "Sub", false, 1, true}, {1, "Day", false, 0, false}}, 3, 1, false)),
              "1- ");
}

}  // namespace
}  // namespace veltrano
