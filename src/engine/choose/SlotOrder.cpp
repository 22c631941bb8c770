/*
 * Maps a pass difficulty to its weight limit: 5 and 6 take spacing weights 2 and 1, 7 and 8 the
 * request and no-assignment marks, and any other difficulty the last spacing weight.
 */
#include "engine/choose/SlotOrder.h"

namespace veltrano {

int PlacementWeightLimit(const NameTables& t, int difficulty) {
    switch (difficulty) {
        case 5:
            return t.nSpacingWeights[2];
        case 6:
            return t.nSpacingWeights[1];
        case 7:
            return t.nMarkRequestNoCall;
        case 8:
            return t.nMarkNoAssignment;
        default:
            return t.nSpacingWeights[t.nSpacingLevels];
    }
}

}  // namespace veltrano
