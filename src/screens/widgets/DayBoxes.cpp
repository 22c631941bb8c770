#include "screens/widgets/DayBoxes.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextOption>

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

}  // namespace veltrano
