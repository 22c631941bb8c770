// The day boxes' line fitting, shared by the review window and the historical viewer, and a day
// box's own layout of the lines it composes.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QWidget>
#include <string>

#include "screens/widgets/DayBoxes.h"
#include "support/BoxColumns.h"

namespace veltrano {
namespace {

// One unit a byte: a cut by width alone would fall inside a many-byte letter.
double ByteWidth(const std::string& text) {
    return static_cast<double>(text.size());
}

// A row or a holiday line loses whole letters only: a letter with its mark, a hand with its skin
// tone, a flag's two indicators.
TEST(DayBoxLines, CutBetweenWholeLetters) {
    const std::string wave = "\U0001F44B\U0001F3FD";
    const std::string france = "\U0001F1EB\U0001F1F7";
    struct Case {
        std::string entry, person;
        double limit;
        std::string line;
    };
    const Case rows[] = {
        {"OR", "Rene\u0301", 11, "OR  Rene\u0301"},
        {"OR", "Rene\u0301", 10, "OR Ren"},  // never "Rene" without its accent
        {"OR", "Ann" + wave, 16, "OR  Ann" + wave},
        {"OR", "Ann" + wave, 15, "OR Ann"},  // never the hand without its skin tone
        {"OR", france + france, 20, "OR " + france},
        {"OR", france + france, 11, "O " + france},  // never half a flag
    };
    for (const Case& c : rows) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FitDayBoxRow(c.entry, c.person, c.limit, ByteWidth), c.line);
    }
    EXPECT_EQ(FitDayBoxHoliday("  4", france + " Day", 13, ByteWidth), "  4 " + france);
    EXPECT_EQ(FitDayBoxHoliday("  4", france + " Day", 11, ByteWidth), "  4 ");
}

// A box lays out a row whose call type and person are both written right to left from its left
// edge: the call type first, then the person, as on every other line.
TEST(DayBoxLines, RightToLeftNamesStayInTheirOrderInTheBox) {
    QWidget window;
    QPlainTextEdit* box = MakeDayBox(&window, 0);
    box->resize(300, 100);
    for (const auto& [entry, person] : {std::pair{"כונן", "שרה לוי"}, {"مناوبة", "محمد علي"}, {"כונן", "Adams"}}) {
        const std::string row = FitDayBoxRow(entry, person, 1000, ByteWidth);
        box->setPlainText(QString::fromStdString("  4\n" + row));
        EXPECT_TRUE(test::FieldsLeftToRight(box, {QString::fromUtf8(entry), QString::fromUtf8(person)})) << row;
    }
}

}  // namespace
}  // namespace veltrano
