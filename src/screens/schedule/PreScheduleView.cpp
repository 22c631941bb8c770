/*
 * Works out what the pre-schedule numbers view shows: each day box's text and colour, whether
 * every day passed the set-up test, and how a box's text and font size are cut down to fit.
 * Composing comes first; the fitting functions then work on each box's text with measurers the
 * caller passes in.
 */
#include "screens/schedule/PreScheduleView.h"

#include <cmath>
#include <cstdint>

#include "common/BasicMath.h"
#include "common/NumberText.h"
#include "common/TextColumns.h"
#include "common/Utf8Text.h"

namespace veltrano {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kBoxLines = 6;

}  // namespace

std::uint32_t PreScheduleDayColour(int excess, bool failed) {
    if (failed || excess < 0) return kPreScheduleShort;
    return excess == 0 ? kPreScheduleEven : kPreScheduleSpare;
}

std::string PreScheduleTitle(const std::string& groupName, bool numbers) {
    return IsolatedNameUtf8(groupName) + (numbers ? "  VELTRANO PRE-SCHEDULE - NUMBERS" : "  VELTRANO PRE-SCHEDULE");
}

std::string PreScheduleMonthLine(const std::string& monthUpper, int year) {
    return monthUpper + "  " + NumText(std::int64_t{year});
}

PreScheduleNumbersView ComposePreScheduleNumbers(const std::vector<std::string>& dayLines,
                                                 const PreScheduleAnalysis& analysis, int nActiveCallTypeCount) {
    PreScheduleNumbersView view;
    // dayText is indexed by day with [0] unused, so its size less one is the day count; an empty
    // dayText gives no days and one-element vectors.
    const std::size_t days = analysis.dayText.empty() ? 0 : analysis.dayText.size() - 1;
    view.boxText.assign(days + 1, std::string{});
    view.boxColour.assign(days + 1, 0);
    view.txtDetails = analysis.txtDetails;

    for (std::size_t d = 1; d <= days; ++d) {
        const int day = static_cast<int>(d);
        std::string& text = view.boxText[d];
        // A missing day line leaves only the analysis figures in the box.
        text = (d < dayLines.size() ? dayLines[d] : std::string{}) + analysis.dayText[d];
        // A day outside the excess array counts as even (0), which gives the yellow colour and
        // does not fail the test.
        const int excess = analysis.nPreScheduleExcess.inBounds(day) ? analysis.nPreScheduleExcess[day] : 0;
        view.boxColour[d] = PreScheduleDayColour(excess, false);
        // A day short of people fails the test even when no call types are active and no verdict
        // line is added.
        if (excess < 0) view.bSetupTestPassed = false;
    }

    // The verdict pass runs after all colours are set, so a failed day turns red whatever its
    // excess.
    if (nActiveCallTypeCount > 0) {
        for (std::size_t d = 1; d <= days; ++d) {
            const int day = static_cast<int>(d);
            // Failed-day flags count only when the analysis marks them as known; otherwise every
            // day gets "Passed setup test.".
            const bool failed = analysis.failedDaysKnown && analysis.bPreScheduleFailedDay.inBounds(day) &&
                                analysis.bPreScheduleFailedDay[day] != 0;
            std::string& text = view.boxText[d];
            if (failed) {
                text += std::string(kCrLf) + kSetupFailed + kCrLf + kSeeDetails;
                view.boxColour[d] = kPreScheduleShort;
                view.bSetupTestPassed = false;
            } else {
                text += std::string(kCrLf) + kSetupPassed;
            }
        }
    }
    if (view.bSetupTestPassed) view.txtDetails += kAllDaysPassed;
    return view;
}

std::vector<std::string> BoxLines(const std::string& text) {
    // Starts with one empty line, so empty text gives one empty line and a text ending in a break
    // gives a trailing empty one: "a\r\nb" gives {"a","b"}, "a\r\n" gives {"a",""}.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            // CR LF counts as one break, but LF CR counts as two, giving an empty line between.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += ch;
        }
    }
    return lines;
}

std::string FitNumbersText(const std::string& text, double limit, const NumbersMeasure& measure) {
    std::vector<std::string> lines = BoxLines(text);
    // Lines past the sixth are dropped before any width is measured.
    if (lines.size() > kBoxLines) lines.resize(kBoxLines);
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& line = lines[i];
        // Each line's measured width is rounded before it is compared with the limit, so a line
        // measuring just over the limit may still be kept.
        line = CutToFit(std::move(line),
                        [&](std::string_view t) { return RoundHalfEven(measure(std::string(t))) > limit; });
        out += line;
        if (i + 1 < lines.size()) out += kCrLf;
    }
    return out;
}

int FitNumbersFontSize(double boxHeight, double margin, int size, const std::function<int(int)>& lineHeight) {
    auto fitting = [&](int s) {
        const int h = lineHeight(s);
        // Lines that fit = whole part of (boxHeight - margin) / line height; e.g. 1000, 100 and
        // 160 give 5, so the size shrinks. A height of 0 or less counts as six fitting and ends
        // the search.
        return h > 0 ? static_cast<int>(std::trunc((boxHeight - margin) / h)) : kBoxLines;
    };
    int s = size;
    int n = fitting(s);
    // Shrinks one point at a time, never below 2; a starting size under 3 is returned as it is
    // even when fewer than six lines fit.
    while (n < kBoxLines && s - 1 >= 2) {
        --s;
        n = fitting(s);
    }
    return s;
}

}  // namespace veltrano
