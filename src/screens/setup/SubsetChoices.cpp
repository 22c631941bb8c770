/*
 * Translates a subset type's stored assignment option to and from the window's buttons, and builds
 * the ticked list of call types offered as the subset's set.
 */
#include "screens/setup/SubsetChoices.h"

namespace veltrano {

SubsetChoice DecodeSubsetOption(int option) {
    SubsetChoice choice;
    // Exactly 10 is not an office call. It falls to the default case and reads as the highest
    // priority, while 12 reads as an office call with the lowest priority.
    choice.office = option > 10;
    const int b = choice.office ? option - 10 : option;
    switch (b) {
        case 1:
            choice.priority = SubsetPriority::Highest;
            break;
        case 2:
            choice.priority = SubsetPriority::Lowest;
            break;
        case 3:
            choice.priority = SubsetPriority::Statistics;
            break;
        case 0:
            choice.priority = SubsetPriority::Lowest;
            choice.defaultTicks = true;
            break;
        default:
            choice.priority = SubsetPriority::Highest;
            break;
    }
    return choice;
}

int EncodeSubsetOption(SubsetPriority priority, bool office) {
    // Statistics with an office call gives 3 + 10 = 13, which DecodeSubsetOption reads back as the
    // same two choices.
    return static_cast<int>(priority) + (office ? 10 : 0);
}

std::vector<SetCandidate> SubsetSetCandidates(const std::vector<SetCandidateSource>& active, int subsetId,
                                              int subsetNightFlag, bool defaultTicks) {
    std::vector<SetCandidate> rows;
    for (const SetCandidateSource& type : active) {
        if (type.ctid == subsetId || type.isSubset) continue;
        // For a night subset (flag 1) with default ticks, a night type is ticked and a day type
        // left clear, whatever is stored.
        const bool checked = defaultTicks ? type.nightFlag == subsetNightFlag : type.stored;
        rows.push_back({type.ctid, type.name, checked});
    }
    return rows;
}

}  // namespace veltrano
