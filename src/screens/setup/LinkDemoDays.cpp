/*
 * Maps the 42 boxes of a six-week calendar to days of the previous, shown or next month, and gives
 * each box a caption of its day number and, on a holiday, part of that month's holiday name.
 * DayOfBox and BoxOfDay use the same offset from nFirstWeekday, so they undo each other for days
 * of the shown month. DemoCalendarCaptions passes each box through DayOfBox to choose which
 * month's holiday list to search.
 */
#include "screens/setup/LinkDemoDays.h"

#include "common/Utf8Text.h"

namespace veltrano {

BoxDay DayOfBox(int box, const MonthGeometry& g) {
    // With nFirstWeekday 4, box 0 gives d = -2, which is day 28 of a 30-day previous month, and
    // box 3 gives day 1.
    const int d = box - g.nFirstWeekday + 2;
    if (d < 1) return {-1, g.nDaysInPrevMonth + d};
    if (d > g.nDaysInMonth) return {1, d - g.nDaysInMonth};
    return {0, d};
}

int BoxOfDay(int day, const MonthGeometry& g) {
    return day + g.nFirstWeekday - 2;
}

std::string HolidayNamePart(const std::string& name, double dScaleX) {
    // Names are UTF-8: they are counted and cut by characters, never inside one.
    const std::size_t characters = CharacterCount(name);
    // A 12-character name keeps 7 characters at scale 0.9 but 9 at 1.0.
    const std::size_t cut = characters > 9 && dScaleX < 0.98 ? 7 : 9;
    return name.substr(0, BytesOfCharacters(name, cut));
}

namespace {

// The holiday name of `day` in one of the calendar's holiday lists, or nullptr.
const std::string* HolidayOn(int day, int count, const Array1<int>& days, const Array1<std::string>& names) {
    for (int h = 1; h <= count; ++h)
        if (days.inBounds(h) && names.inBounds(h) && days[h] == day) return &names[h];
    return nullptr;
}

}  // namespace

std::array<std::string, kCalendarBoxes> DemoCalendarCaptions(const MonthGeometry& g, double dScaleX) {
    std::array<std::string, kCalendarBoxes> captions;
    for (int box = 0; box < kCalendarBoxes; ++box) {
        const BoxDay bd = DayOfBox(box, g);
        const std::string* holiday =
            bd.monthOffset < 0   ? HolidayOn(bd.day, g.nPrevHolidayCount, g.nPrevHolidayDays, g.sPrevHolidayNames)
            : bd.monthOffset > 0 ? HolidayOn(bd.day, g.nNextHolidayCount, g.nNextHolidayDays, g.sNextHolidayNames)
                                 : HolidayOn(bd.day, g.nHolidayCount, g.nHolidayDays, g.sHolidayNames);
        std::string& caption = captions[static_cast<std::size_t>(box)];
        caption = std::to_string(bd.day);
        if (holiday) caption += " " + HolidayNamePart(*holiday, dScaleX);
    }
    return captions;
}

std::string DisplayedBoxCaption(const std::string& caption) {
    std::string out;
    out.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A "\n\r" pair becomes one line break and any other '\r' is dropped, so "A\r\nB" also
        // gives "A\nB".
        if (caption[i] == '\n' && i + 1 < caption.size() && caption[i + 1] == '\r') {
            out += '\n';
            ++i;
        } else if (caption[i] != '\r') {
            out += caption[i];
        }
    }
    return out;
}

std::vector<int> DemoYears(int firstScheduleYear, int thisYear, int workYear) {
    const int first = std::min(firstScheduleYear, thisYear);
    std::vector<int> years;
    for (int y = std::min(first, workYear); y <= std::max(first, workYear) + 5; ++y) years.push_back(y);
    return years;
}

}  // namespace veltrano
