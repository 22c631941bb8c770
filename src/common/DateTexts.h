#pragma once
// Dates and times as the printouts and windows write them, always in the same United States forms
// whatever the machine's regional settings: the values come from the injected Clock or from
// stored dates, never from the machine's locale.

#include <string>

#include "common/SerialDate.h"

namespace veltrano {

// Short date, month/day/four-digit year without leading zeros: "9/14/2009".
std::string ShortDateText(const Ymd& date);

// Long date: "Monday, September 14, 2009".
std::string LongDateText(const Ymd& date);

// 12-hour time with seconds: "2:05:09 PM", "12:00:00 AM" at midnight.
std::string TimeText(const DateTime& moment);

// General date: the short date and the 12-hour time, "9/1/2009 10:00:00 AM"; a moment exactly at
// midnight shows the date alone ("9/1/2009").
std::string GeneralDateText(const DateTime& moment);

// 24-hour times with leading zeros: "hh:mm" ("14:05") and "hh:mm:ss" ("14:05:09").
std::string HhMmText(const DateTime& moment);
std::string HhMmSsText(const DateTime& moment);

}  // namespace veltrano
