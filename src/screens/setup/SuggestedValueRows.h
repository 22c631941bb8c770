#pragma once
// The five rows of the suggested values window: the parameter captions, the current values as
// the window shows them, and the options that accepted suggestions set.

#include <array>
#include <string>

namespace veltrano {

struct DataStore;

inline constexpr int kSuggestedRows = 5;
using SuggestedRowTexts = std::array<std::string, kSuggestedRows>;

// "Nominal days off between night calls" .. "Include Fridays in weekend spacing".
const SuggestedRowTexts& SuggestedParameterCaptions();

// The current values of the five options: numbers without a leading blank, the automatic
// spacing as "off", "maximum", "medium" or "minimum", Fridays as "True" or "False".
SuggestedRowTexts CurrentValueTexts(const DataStore& store);

// Sets the five options from the suggested texts, rows 0 to 4 in order: numbers read as numbers
// and rounded (an empty text reads 0); "off" turns automatic spacing off and keeps its level,
// "minimum", "medium" and "maximum" turn it on at level 2, 1 and 0, any other text turns it on
// and keeps the level; Fridays count only for "True".
void AcceptSuggestedValues(const SuggestedRowTexts& suggested, DataStore& store);

}  // namespace veltrano
