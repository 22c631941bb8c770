#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "platform/QtQuestions.h"

namespace veltrano {
namespace {

// Runs `act` on the modal dialog as soon as the event loop of its exec() starts.
template <typename Dialog>
void OnModal(std::function<void(Dialog*)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        act(dialog);
    });
}

TEST(QtQuestions, MessageBoxAnswersWithTheButtonPressed) {
    struct Case {
        Questions::Buttons buttons;
        QMessageBox::StandardButton press;
        Questions::Answer answer;
    };
    for (auto c : {Case{Questions::OkCancel, QMessageBox::Cancel, Questions::Cancel},
                   Case{Questions::OkCancel, QMessageBox::Ok, Questions::Ok},
                   Case{Questions::YesNo, QMessageBox::No, Questions::No},
                   Case{Questions::AbortRetryIgnore, QMessageBox::Ignore, Questions::Ignore}}) {
        QString title;
        QString text;
        OnModal<QMessageBox>([&title, &text, c](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            box->button(c.press)->click();
        });
        QtQuestions q;
        EXPECT_EQ(q.message("Delete it?", "", c.buttons), c.answer);
        EXPECT_EQ(title, "Veltrano");
        EXPECT_EQ(text, "Delete it?");
    }
}

TEST(QtQuestions, EscapeCountsAsCancel) {
    OnModal<QMessageBox>([](QMessageBox* box) { box->reject(); });
    QtQuestions q;
    EXPECT_EQ(q.message("Go on?", "Veltrano", Questions::OkCancel), Questions::Cancel);
}

TEST(QtQuestions, InputBoxReturnsTheTextOrEmptyOnCancel) {
    QtQuestions q;
    OnModal<QInputDialog>([](QInputDialog* d) {
        d->setTextValue("March");
        d->accept();
    });
    EXPECT_EQ(q.input("Month?", "Veltrano", "May"), "March");

    OnModal<QInputDialog>([](QInputDialog* d) {
        EXPECT_EQ(d->textValue(), "May");
        d->reject();
    });
    EXPECT_EQ(q.input("Month?", "Veltrano", "May"), "");
}

}  // namespace
}  // namespace veltrano
