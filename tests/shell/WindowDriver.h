#pragma once
// Drives one window in a test as the user would: finds its controls by object name, clicks,
// types, chooses and reads them. Every window test's helpers go through it, so a control that is
// not there is reported the same way everywhere (a failure naming it, and nothing done).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>
#include <algorithm>

namespace veltrano::test {

class WindowDriver {
public:
    explicit WindowDriver(QWidget* window) : m_window(window) {}

    QWidget* window() const { return m_window; }

    // The control `name` of the window; a failure naming it when there is none.
    template <typename T = QWidget>
    T* control(const QString& name) const {
        T* c = m_window ? m_window->findChild<T*>(name) : nullptr;
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }

    // A mouse click on button `b` near its left edge: a check box or option button takes clicks
    // on its mark and caption only, a push button anywhere.
    static void click(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
    }
    void click(const QString& name) const {
        if (auto* b = control<QAbstractButton>(name)) click(b);
    }
    // The button's own click, without the mouse: for a button the test does not need to reach
    // with the pointer.
    static void press(QAbstractButton* b) { b->click(); }
    void press(const QString& name) const {
        if (auto* b = control<QAbstractButton>(name)) press(b);
    }

    // The text a box, label or list shows.
    QString textOf(const QString& name) const {
        if (auto* edit = m_window ? m_window->findChild<QLineEdit*>(name) : nullptr) return edit->text();
        if (auto* label = m_window ? m_window->findChild<QLabel*>(name) : nullptr) return label->text();
        if (auto* combo = m_window ? m_window->findChild<QComboBox*>(name) : nullptr) return combo->currentText();
        ADD_FAILURE() << "no text control " << name.toStdString();
        return {};
    }
    bool checked(const QString& name) const { return control<QAbstractButton>(name)->isChecked(); }
    bool shown(const QString& name) const { return !control<QWidget>(name)->isHidden(); }

    // The user's choice of an entry of a list: the entry becomes current and the list reports it
    // as activated.
    void choose(const QString& combo, int index) const {
        auto* c = control<QComboBox>(combo);
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    // Makes entry `index` of a list current, as the code would, with no activation.
    void select(const QString& combo, int index) const { control<QComboBox>(combo)->setCurrentIndex(index); }

    // Replaces a box's text keystroke by keystroke (every keystroke a change), without entering
    // or leaving the box.
    static void retype(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // Enters a box and replaces its text as typing would, without leaving it.
    static void type(QLineEdit* edit, const QString& text) {
        enter(edit);
        retype(edit, text);
    }
    void type(const QString& name, const QString& text) const { type(control<QLineEdit>(name), text); }
    static void enter(QWidget* w) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &in);
    }
    static void leave(QWidget* w) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
    }
    void pressEnter(const QString& name) const { QTest::keyClick(control<QWidget>(name), Qt::Key_Return); }

    // Makes `w` the active window and lets the events it raises be delivered. The activation
    // queues the window's Activate while it happens, so a call queued once `w` is active runs
    // after it: waiting for that call waits exactly for those events.
    static void activate(QWidget* w) {
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->isActiveWindow(); })) << w->objectName().toStdString();
        bool delivered = false;
        QMetaObject::invokeMethod(w, [&delivered] { delivered = true; }, Qt::QueuedConnection);
        EXPECT_TRUE(QTest::qWaitFor([&delivered] { return delivered; }));
    }
    // Lets what the windows posted run (a closing, say), then destroys the windows closed so far.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QWidget* m_window;
};

}  // namespace veltrano::test
