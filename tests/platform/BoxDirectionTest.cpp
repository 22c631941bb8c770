#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/OnModal.h"
#include "platform/QtQuestions.h"

namespace veltrano {
namespace {

using test::OnModal;

// The left and right ends of the ink of one line of text as the label draws it.
struct InkLine {
    int left;
    int right;
};

// The lines of text in `label` as it is drawn: bands of rows holding dark pixels, top to bottom.
std::vector<InkLine> InkLines(QLabel* label) {
    const QImage image = label->grab().toImage();
    std::vector<InkLine> lines;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        int left = image.width(), right = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 128) continue;
            left = std::min(left, x);
            right = x;
        }
        if (right < 0) {
            inLine = false;
            continue;
        }
        if (!inLine) lines.push_back({left, right});
        inLine = true;
        lines.back().left = std::min(lines.back().left, left);
        lines.back().right = std::max(lines.back().right, right);
    }
    return lines;
}

// The label of the box that shows the text (not the icon's label).
QLabel* TextLabel(QWidget* box) {
    QLabel* widest = nullptr;
    for (QLabel* label : box->findChildren<QLabel*>())
        if (!label->text().isEmpty() && (!widest || label->width() > widest->width())) widest = label;
    return widest;
}

// Where a right-to-left name stands first, the box still reads left to right: its last line is
// short and starts at the label's left edge, where a right-to-left paragraph would end it at the
// right edge instead.
void ExpectLastLineStartsLeft(QLabel* label) {
    ASSERT_TRUE(label);
    const std::vector<InkLine> lines = InkLines(label);
    ASSERT_GE(lines.size(), 2u) << label->text().toStdString();
    const InkLine last = lines.back();
    const int leftGap = last.left;
    const int rightGap = label->width() - 1 - last.right;
    EXPECT_GT(rightGap, label->width() / 4) << "the last line should be short";
    EXPECT_LT(leftGap, label->width() / 10) << "left gap " << leftGap << ", right gap " << rightGap;
}

// A Hebrew person and an Arabic partner first, isolated as the windows build such texts and bare
// as a stored text could hold them: the first name leads the first line at the left, the last line
// ends with "?".
const char* const kLeadingNames[][2] = {{"\u2068שרה 1\u2069", "\u2068محمد\u2069"}, {"שרה 1", "محمد"}};

TEST(BoxDirection, MessageWithRightToLeftNameFirstReadsLeftToRight) {
    for (const auto& names : kLeadingNames) {
        const std::string text = std::string(names[0]) + " and " + names[1] +
                                 " aleady can't be assigned together.  "
                                 "Only one such association can be computed per person.  "
                                 "Do you wish to remove the previous association?";
        SCOPED_TRACE(text);
        OnModal<QMessageBox>([](QMessageBox* box) {
            ExpectLastLineStartsLeft(TextLabel(box));
            box->button(QMessageBox::No)->click();
        });
        QtQuestions q;
        EXPECT_EQ(q.message(text, "Veltrano", Questions::YesNo), Questions::No);
    }
}

// A prompt of two paragraphs, each led by a right-to-left name.
TEST(BoxDirection, InputPromptWithRightToLeftNameFirstReadsLeftToRight) {
    for (const auto& names : kLeadingNames) {
        const std::string prompt = std::string(names[0]) +
                                   " has requests on days that are already given to someone else.\n" + names[1] +
                                   " too?";
        SCOPED_TRACE(prompt);
        OnModal<QInputDialog>([](QInputDialog* d) {
            ExpectLastLineStartsLeft(TextLabel(d));
            d->reject();
        });
        QtQuestions q;
        EXPECT_EQ(q.input(prompt, "Veltrano", "May"), "");
    }
}

}  // namespace
}  // namespace veltrano
