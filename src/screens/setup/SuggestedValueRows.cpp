/*
 * Turns five scheduling options into the texts the suggested values window shows, and writes
 * accepted texts back into the same options in the data store.
 */
#include "screens/setup/SuggestedValueRows.h"

#include "common/BasicMath.h"
#include "store/DataStore.h"

namespace veltrano {

const SuggestedRowTexts& SuggestedParameterCaptions() {
    // A function-local static: it is built on the first call, and that same array is returned by
    // reference afterwards.
    static const SuggestedRowTexts captions{
        "Nominal days off between night calls", "Nominal maximum night calls per month",
        "Automatic spacing of each call type",  "Nominal weekends between any weekend call",
        "Include Fridays in weekend spacing",
    };
    return captions;
}

SuggestedRowTexts CurrentValueTexts(const DataStore& store) {
    const SchedulingOptions& o = store.options;
    std::string spacing = "off";
    if (o.bAutoSpace) {
        // Any level other than 0 or 1 shows as "minimum", so a stored level of 5 would come back
        // from AcceptSuggestedValues as 2.
        spacing = o.nAutoSpaceLevel == 0 ? "maximum" : o.nAutoSpaceLevel == 1 ? "medium" : "minimum";
    }
    return {std::to_string(store.generalSettings.nDaysOffNightCall), std::to_string(o.nMaxNCMonth), spacing,
            std::to_string(o.nSpaceWeekends), o.bIncludeFridays ? "True" : "False"};
}

void AcceptSuggestedValues(const SuggestedRowTexts& suggested, DataStore& store) {
    SchedulingOptions& o = store.options;
    store.generalSettings.nDaysOffNightCall = ValInt(suggested[0]);
    o.nMaxNCMonth = ValInt(suggested[1]);
    if (suggested[2] != "off") {
        o.bAutoSpace = true;
        if (suggested[2] == "minimum") o.nAutoSpaceLevel = 2;
        if (suggested[2] == "medium") o.nAutoSpaceLevel = 1;
        if (suggested[2] == "maximum") o.nAutoSpaceLevel = 0;
    } else {
        o.bAutoSpace = false;
    }
    o.nSpaceWeekends = ValInt(suggested[3]);
    // The comparison is exact, so "true" in lower case turns Fridays off.
    o.bIncludeFridays = suggested[4] == "True";
}

}  // namespace veltrano
