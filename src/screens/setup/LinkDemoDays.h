#pragma once
// The six-week calendar of the link demonstration: which day each of its 42 boxes shows, the
// captions the boxes start with, and the years its year list offers.

#include <array>
#include <string>
#include <vector>

#include "engine/analysis/LinkDemonstration.h"
#include "store/setup/Calendar.h"

namespace veltrano {

// The day a box shows: -1 the previous month, 0 the month shown, 1 the next month.
struct BoxDay {
    int monthOffset = 0;
    int day = 0;
    bool operator==(const BoxDay&) const = default;
};

// Box 0..41 (Sunday first) of month `g`.
BoxDay DayOfBox(int box, const MonthGeometry& g);
// The box of day `day` (1..nDaysInMonth) of the month shown.
int BoxOfDay(int day, const MonthGeometry& g);

// The part of a holiday's name a box shows: its first 9 characters, or its first 7 when it is
// longer than 9 and the screen is narrower than 0.98 of the design width.
std::string HolidayNamePart(const std::string& name, double dScaleX);

// The captions of all 42 boxes: the day number, for a holiday followed by a blank and its name
// part; holidays of the neighbouring months as well.
std::array<std::string, kCalendarBoxes> DemoCalendarCaptions(const MonthGeometry& g, double dScaleX);

// A box's caption as the window shows it: each line feed and carriage return of a chain mark
// becomes one line break.
std::string DisplayedBoxCaption(const std::string& caption);

// The years of the year list: from the smaller of `firstScheduleYear` (no later than `thisYear`)
// and `workYear` to the larger of the two plus 5.
std::vector<int> DemoYears(int firstScheduleYear, int thisYear, int workYear);

}  // namespace veltrano
