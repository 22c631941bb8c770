#include "screens/widgets/DayBoxes.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

#include "common/TextColumns.h"
#include "common/Utf8Text.h"
#include "shell/Controls.h"

namespace veltrano {

QPlainTextEdit* MakeDayBox(QWidget* parent, int k) {
    auto* box = named<QPlainTextEdit>(parent, QString("Text1(%1)").arg(k));
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setFrameShape(QFrame::Box);
    box->setLineWidth(1);
    box->document()->setDocumentMargin(1);
    // A line whose first letter is right to left must not turn the whole line round: every line
    // runs left to right, its names isolated where they are composed.
    QTextOption option = box->document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    box->document()->setDefaultTextOption(option);
    return box;
}

std::string FitDayBoxHoliday(const std::string& line, const std::string& name, double limit,
                             const DayBoxTextWidth& width) {
    const auto fits = [&](const std::string& text) { return width(text) < limit; };
    std::string gap = "    ";
    std::string candidate = line + gap + name;
    if (!fits(candidate)) {
        gap = " ";
        candidate = line + gap + name;
    }
    // An empty text ends the cut: a box narrower than its margin must not loop for ever.
    while (!candidate.empty() && !fits(candidate)) DropLastCharacter(candidate);
    // The box runs left to right: a right-to-left name, as cut, is isolated after its day.
    const std::size_t lead = line.size() + gap.size();
    if (candidate.size() > lead) candidate = candidate.substr(0, lead) + IsolatedNameUtf8(candidate.substr(lead));
    return candidate;
}

std::string FitDayBoxRow(std::string entry, std::string person, double limit, const DayBoxTextWidth& width) {
    std::string gap = "  ";
    std::size_t entryLength = CharacterCount(entry);
    std::size_t personLength = CharacterCount(person);
    while (!(width(entry + gap + person) < limit) && !(entry.empty() && person.empty())) {
        if (entryLength > personLength) {
            DropLastCharacter(entry);
            --entryLength;
        } else {
            DropLastCharacter(person);
            --personLength;
        }
        gap = " ";
    }
    // The box runs left to right; each name, as cut, isolated so that a right-to-left one keeps
    // the entry before the person.
    return IsolatedNameUtf8(entry) + gap + IsolatedNameUtf8(person);
}

}  // namespace veltrano
