#pragma once
// The request printouts on the recording printer: the calendar tests' group and clock ("today"
// 14 September 2009 at 2:05:09 PM) with helpers that read back what was printed.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "reports/calendars/CalendarFixture.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"

namespace veltrano::test {

inline constexpr char kPrintedAt[] = "9/14/2009 2:05:09 PM";

class DatesPrintTest : public ::testing::Test {
protected:
    CalendarMonth month;
    RecordingPrinter printer;
    ScriptedQuestions questions;
    MemorySettingsStore settings;
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx = month.context(pc);

    struct Text {
        int page;
        double x;
        double y;
        double size;
        bool bold;
        std::string text;
    };
    // Every text printed, empty lines left out.
    std::vector<Text> texts() const {
        std::vector<Text> out;
        for (const auto& e : printer.trace())
            if (e.op == PrinterOp::Print && !e.failed && !e.text.empty())
                out.push_back({e.page, e.x, e.y, e.size, e.bold, e.text});
        return out;
    }
    // The texts of one page, in order.
    std::vector<std::string> pageTexts(int page) const {
        std::vector<std::string> out;
        for (const Text& t : texts())
            if (t.page == page) out.push_back(t.text);
        return out;
    }
    // The first printed text equal to `text`; page 0 when there is none.
    Text find(const std::string& text) const {
        for (const Text& t : texts())
            if (t.text == text) return t;
        return {0, 0, 0, 0, false, {}};
    }
    int pages() const {
        int n = 0;
        for (const Text& t : texts()) n = std::max(n, t.page);
        return n;
    }
    // The last text of each page: the footers.
    std::vector<std::string> footers() const {
        std::vector<std::string> out;
        for (int page = 1; page <= pages(); ++page) out.push_back(pageTexts(page).back());
        return out;
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& shown : questions.shown()) out.push_back(shown.text);
        return out;
    }
};

}  // namespace veltrano::test
