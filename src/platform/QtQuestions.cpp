#include "platform/QtQuestions.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace veltrano {
namespace {

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// True when `paragraph` holds a letter written right to left or a mark that sets a direction.
bool HoldsRightToLeft(QStringView paragraph) {
    for (char32_t c : paragraph.toUcs4()) {
        switch (QChar::direction(c)) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirLRE:
            case QChar::DirLRO:
            case QChar::DirRLE:
            case QChar::DirRLO:
            case QChar::DirPDF:
            case QChar::DirLRI:
            case QChar::DirRLI:
            case QChar::DirFSI:
            case QChar::DirPDI:
                return true;
            default:
                break;
        }
    }
    return false;
}

// The texts of the boxes read left to right. Qt lays each paragraph of a label out in the
// direction of its first strong letter, and the message box's label looks for it without skipping
// isolates: a right-to-left name first, isolated or not, would turn the whole paragraph around
// (aligned right, "?" at the start of its last line). A LEFT-TO-RIGHT MARK before such a paragraph
// fixes its direction; a paragraph without right-to-left letters or marks is left as it stands.
QString LeftToRight(std::string_view s) {
    const QString text = Text(s);
    QString out;
    out.reserve(text.size() + 4);
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) end = text.size();
        const QStringView paragraph = QStringView(text).mid(start, end - start);
        if (HoldsRightToLeft(paragraph)) out += QChar(0x200E);
        out += paragraph;
        if (end < text.size()) out += u'\n';
        start = end + 1;
    }
    return out;
}

QString Title(std::string_view title) {
    return title.empty() ? QStringLiteral("Veltrano") : LeftToRight(title);
}

std::vector<QMessageBox::StandardButton> ButtonsOf(Questions::Buttons buttons) {
    using B = QMessageBox;
    switch (buttons) {
        case Questions::OkCancel:
            return {B::Ok, B::Cancel};
        case Questions::AbortRetryIgnore:
            return {B::Abort, B::Retry, B::Ignore};
        case Questions::YesNoCancel:
            return {B::Yes, B::No, B::Cancel};
        case Questions::YesNo:
            return {B::Yes, B::No};
        case Questions::RetryCancel:
            return {B::Retry, B::Cancel};
        case Questions::OkOnly:
            break;
    }
    return {B::Ok};
}

QMessageBox::Icon IconOf(Questions::Icon icon) {
    switch (icon) {
        case Questions::Critical:
            return QMessageBox::Critical;
        case Questions::Question:
            return QMessageBox::Question;
        case Questions::Exclamation:
            return QMessageBox::Warning;
        case Questions::Information:
            return QMessageBox::Information;
        case Questions::NoIcon:
            break;
    }
    return QMessageBox::NoIcon;
}

Questions::Answer AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Ok:
            return Questions::Ok;
        case QMessageBox::Abort:
            return Questions::Abort;
        case QMessageBox::Retry:
            return Questions::Retry;
        case QMessageBox::Ignore:
            return Questions::Ignore;
        case QMessageBox::Yes:
            return Questions::Yes;
        case QMessageBox::No:
            return Questions::No;
        default:
            return Questions::Cancel;  // Cancel, Escape, or the box closed
    }
}

}  // namespace

Questions::Answer QtQuestions::message(std::string_view text, std::string_view title, Buttons buttons, Icon icon,
                                       int defaultButton) {
    QMessageBox box(IconOf(icon), Title(title), LeftToRight(text), QMessageBox::NoButton, QApplication::activeWindow());
    // The text may hold names: shown as it stands, never as markup.
    box.setTextFormat(Qt::PlainText);
    const auto set = ButtonsOf(buttons);
    for (auto b : set) box.addButton(b);
    const std::size_t index = defaultButton >= 1 && std::size_t(defaultButton) <= set.size() ? defaultButton - 1 : 0;
    box.setDefaultButton(set[index]);
    return AnswerOf(box.exec());
}

std::string QtQuestions::input(std::string_view prompt, std::string_view title, std::string_view defaultText) {
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(Title(title));
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(LeftToRight(prompt));
    box.setTextValue(Text(defaultText));
    // The prompt may hold names: shown as it stands, never as markup.
    for (QLabel* label : box.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    return box.exec() == QDialog::Accepted ? box.textValue().toStdString() : std::string();
}

void QtQuestions::beep() {
    QApplication::beep();
}

}  // namespace veltrano
