#pragma once
// The taken-over-eligible cell of the statistics report, "T/E = ratio": taken days as plain
// number text, eligible days in the report's whole or two-decimal form, and their ratio with four
// decimals. The decimal forms round half away from zero on the number's decimal digits, so
// 1/32 = 0.03125 prints .0313.

#include <string>

namespace veltrano {

// Eligible days: a whole number ("12") when the value's hundredths are 0 (the whole part of
// E x 100 minus 100 x the whole part of E is below 1), else up to two decimals without trailing
// zeros and without a zero before the point (12.5, 12.25, .25). A value that rounds to a whole
// number prints without a point.
std::string StatisticsEligibleText(double eligible);

// A ratio with exactly four decimals and nothing before the point below 1 (.6000, 1.5000).
std::string StatisticsRatioText(double ratio);

// "3/5 = .6000"; empty when `eligible` is exactly 0, whatever `taken` holds (nothing is divided).
std::string StatisticsCellText(double taken, double eligible);

}  // namespace veltrano
