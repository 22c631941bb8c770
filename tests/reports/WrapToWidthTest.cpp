// Body lines broken to the sheet's width, on the recording printer (a byte is half the font size
// wide; direction marks take no width).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/printer/TextFit.h"
#include "support/RecordingPrinter.h"

namespace veltrano {
namespace {

TEST(WrapToWidth, BreaksAtBlanksOutsideNamesAndIndentsTheLaterLines) {
    const struct {
        const char* text;
        double room;  // 5 points a byte at 10 points
        std::vector<std::string> lines;
    } cases[] = {
        {"Adams  1, 2, 3, 4, 5", 50, {"Adams  1,", "  2, 3, 4,", "  5"}},
        {"Adams  1, 2", 100, {"Adams  1, 2"}},
        // An isolated name is one word: its blank is no place to break.
        {"\u2068שרה לוי\u2069 1, 2", 80, {"\u2068שרה לוי\u2069 1,", "  2"}},
        {"\u2068שרה לוי\u2069 1, 2", 70, {"\u2068שרה לוי\u2069", "  1, 2"}},
        // A word wider than a line goes on by characters.
        {"abcdefghijklmnop", 50, {"abcdefghij", "  klmnop"}},
        {"", 50, {""}},
    };
    test::RecordingPrinter printer;
    printer.setFontSize(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WrapToWidth(printer, c.text, c.room, "  "), c.lines);
    }
}

}  // namespace
}  // namespace veltrano
