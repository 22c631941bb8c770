#pragma once
// Numbers as the old program wrote them into text: with a sign position (a blank before a
// number that is not negative: 1 -> " 1", -1 -> "-1") or plain ("1").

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

}  // namespace veltrano
