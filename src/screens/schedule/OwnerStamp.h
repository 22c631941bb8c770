#pragma once
// The rescheduling window's claim on the shared entry grid: a stamp written into element (0, 0)
// of sEntryGrid after each of the window's own reloads of the grid. Any other reload of the grid
// leaves that element empty, so the window can tell at its next activation that the grid is no
// longer the one it built.

#include <string>

#include "common/SerialDate.h"

namespace veltrano {

// The mode tag: "RS" while a month is rescheduled (nMonthScheduleState -1, nEditMode not 1), "ED"
// while one is edited (nEditMode 1, nMonthScheduleState not -1), "XX" for both at once or neither.
std::string OwnerTag(int nMonthScheduleState, int nEditMode);

// The tag, then the moment as "YYYY-MM-DD HH:MM:SS", then "#" and a counter of the stamps made in
// this run of the program, so that two stamps always differ even within one second.
std::string MakeOwnerStamp(const std::string& tag, const DateTime& now);

// Whether the grid still belongs to the window: the grid's stamp is the window's own, its tag is
// not "XX", and "RS" goes with window mode -1 (rescheduling), "ED" with 1 (editing).
bool OwnerStampValid(const std::string& gridStamp, const std::string& ownStamp, int nWindowMode);

}  // namespace veltrano
