/*
 * Fills the name tables and generator constants of NameTables with fixed values; nothing is read
 * from outside.
 */
#include "common/NameTables.h"

namespace veltrano {

void InitTables(NameTables& t) {
    t.sMonthNamesUpper = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                          "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    t.sMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                     "July",    "August",   "September", "October", "November", "December"};
    t.sDayNamesUpper = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
    t.sDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

    t.nSpacingLevels = 4;
    // Bounds 0..4, with index 0 left at the fill value 0, as the header requires.
    t.nSpacingWeights.redim({Bounds{0, t.nSpacingLevels}});
    t.nSpacingWeights[4] = 8;
    t.nSpacingWeights[3] = 28;
    t.nSpacingWeights[2] = 78;
    t.nSpacingWeights[1] = 203;

    // The blocking codes keep fixed distances from the threshold; the engine compares against them.
    t.nMarkRequestNoCall = 450;
    // The blocking marks sit at fixed steps above 900, so each is at or above nMarkNoAssignment:
    // 910, 920, 930 and 950.
    t.nMarkNoAssignment = 900;
    t.nMarkNotAvailable = t.nMarkNoAssignment + 10;
    t.nMarkVacation = t.nMarkNoAssignment + 20;
    t.nMarkOutsideDates = t.nMarkNoAssignment + 30;
    t.nMarkInactive = t.nMarkNoAssignment + 50;

    // Penalties reach from five days before the month to six days after its last day.
    t.nSpacingFirstDay = -5;
    t.nSpacingDaysAfter = 6;
}

}  // namespace veltrano
