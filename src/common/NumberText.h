#pragma once
// Numbers written into messages and reports: with a sign position (a blank before a number that
// is not negative: 1 -> " 1", -1 -> "-1"), so that columns of numbers line up, or plain ("1").

#include <cstdint>
#include <string>

namespace veltrano {

// " 5", "-5", " 0".
std::string NumText(std::int64_t n);

// "5", "-5".
std::string PlainNum(std::int64_t n);

// A double in the shortest form that reads back the same, with the sign position
// (" 2.5", "-0.25", " 3"); BASIC prints no leading zero before the point (" .5").
std::string NumText(double d);

// A double as plain text with up to 15 significant digits and nothing in front of it: no blank for
// the sign, no thousands separator, a zero before the point below 1 ("3", "0.5", "12.25", "-0.5";
// "1E+20" from 15 digits before the point on).
std::string PlainDoubleText(double d);

}  // namespace veltrano
