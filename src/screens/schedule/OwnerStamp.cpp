/*
 * Makes and checks the stamp that marks the entry grid as the rescheduling window's own: a
 * two-letter tag from the mode values, the time and a run-wide counter. The check needs an exact
 * match and a tag that suits the window's mode.
 */
#include "screens/schedule/OwnerStamp.h"

#include <cstdio>

namespace veltrano {

std::string OwnerTag(int nMonthScheduleState, int nEditMode) {
    if (nMonthScheduleState == -1 && nEditMode != 1) return "RS";
    if (nEditMode == 1 && nMonthScheduleState != -1) return "ED";
    return "XX";
}

std::string MakeOwnerStamp(const std::string& tag, const DateTime& now) {
    // Static, so one count is shared by every call in the program's run and each stamp gets the
    // next number.
    static long counter = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d#%ld", now.date.year, now.date.month,
                  now.date.day, now.hour, now.minute, now.second, ++counter);
    return tag + text;
}

bool OwnerStampValid(const std::string& gridStamp, const std::string& ownStamp, int nWindowMode) {
    if (gridStamp != ownStamp || ownStamp.size() < 2) return false;
    const std::string tag = ownStamp.substr(0, 2);
    if (tag == "RS") return nWindowMode == -1;
    if (tag == "ED") return nWindowMode == 1;
    return false;
}

}  // namespace veltrano
