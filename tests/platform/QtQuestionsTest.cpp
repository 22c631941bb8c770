/*
 * Drives the real Qt message and input boxes. Each test queues its answer with OnModal before
 * calling QtQuestions, because the box's exec() blocks until the queued answer runs inside its
 * event loop. The queued lambdas record or check what the box shows before pressing a button, so
 * the tests cover both the answer returned and what the user saw.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "platform/OnModal.h"
#include "platform/QtQuestions.h"

namespace veltrano {
namespace {

using test::OnModal;

TEST(QtQuestions, MessageBoxAnswersWithTheButtonPressed) {
    struct Case {
        Questions::Buttons buttons;
        QMessageBox::StandardButton press;
        Questions::Answer answer;
    };
    // There is one case per kind of button set; each presses one button and expects the Questions
    // answer of the same meaning.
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
        // An empty title still shows the program name as the window title.
        EXPECT_EQ(q.message("Delete it?", "", c.buttons), c.answer);
        EXPECT_EQ(title, "Veltrano");
        EXPECT_EQ(text, "Delete it?");
    }
}

TEST(QtQuestions, EscapeCountsAsCancel) {
    // reject() is what Escape triggers on a Qt dialog, so it must map to Cancel.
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

    // On the second call, the box must start filled with the default. Cancelling returns an empty
    // string, not the default.
    OnModal<QInputDialog>([](QInputDialog* d) {
        EXPECT_EQ(d->textValue(), "May");
        d->reject();
    });
    EXPECT_EQ(q.input("Month?", "Veltrano", "May"), "");
}

// Texts with names in them: every label of the box shows them as they stand, none as markup.
TEST(QtQuestions, MessageAndInputShowNamesWithMarkupAsTheyStand) {
    // Each of these texts would render as markup, an entity or an image if a label treated it as
    // rich text.
    const char* texts[] = {"<b>Bold</b> Bob is already scheduled.", "O'Brien <script>alert(1)</script>",
                           "St. Mary's & <i>Partners</i> Clinic", "<img src=\"/tmp/veltrano-none.png\">"};
    auto allPlain = [](QWidget* box, const QString& text) {
        bool found = false;
        for (QLabel* label : box->findChildren<QLabel*>()) {
            // Labels with no text are skipped, since their format does not matter.
            if (label->text().isEmpty()) continue;
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
            found = found || label->text() == text;
        }
        EXPECT_TRUE(found) << text.toStdString();
    };
    for (const char* text : texts) {
        const QString expected = QString::fromUtf8(text);
        OnModal<QMessageBox>([&](QMessageBox* box) {
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            allPlain(box, expected);
            box->button(QMessageBox::Ok)->click();
        });
        QtQuestions q;
        // The same text is passed as both message and title, so every label and the title are
        // checked at once.
        EXPECT_EQ(q.message(text, text), Questions::Ok);

        OnModal<QInputDialog>([&](QInputDialog* d) {
            EXPECT_EQ(d->windowTitle(), expected);
            allPlain(d, expected);
            d->accept();
        });
        EXPECT_EQ(q.input(text, text, text), text);
    }
}

}  // namespace
}  // namespace veltrano
