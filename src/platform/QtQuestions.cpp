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

QString Title(std::string_view title) {
    return title.empty() ? QStringLiteral("Veltrano") : Text(title);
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
    QMessageBox box(IconOf(icon), Title(title), Text(text), QMessageBox::NoButton, QApplication::activeWindow());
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
    box.setLabelText(Text(prompt));
    box.setTextValue(Text(defaultText));
    // The prompt may hold names: shown as it stands, never as markup.
    for (QLabel* label : box.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    return box.exec() == QDialog::Accepted ? box.textValue().toStdString() : std::string();
}

void QtQuestions::beep() {
    QApplication::beep();
}

}  // namespace veltrano
