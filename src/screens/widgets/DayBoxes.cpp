#include "screens/widgets/DayBoxes.h"

#include <QPlainTextEdit>
#include <QTextDocument>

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
    return box;
}

}  // namespace veltrano
