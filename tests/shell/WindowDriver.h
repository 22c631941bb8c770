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
#include <string>

namespace veltrano::test {

class WindowDriver {
public:
    explicit WindowDriver(QWidget* window) : m_window(window) {}

    QWidget* window() const { return m_window; }

    // The control `name` of the window; a failure naming it (and nullptr) when there is none.
    template <typename T = QWidget>
    T* control(const QString& name) const {
        T* c = m_window ? m_window->findChild<T*>(name) : nullptr;
        if (!c) ADD_FAILURE() << missing(name);
        return c;
    }

    // What each helper means, in every fixture:
    // - click: the mouse on a button; press: the button's own click, without the mouse;
    // - choose: the user's choice of an entry of a list (it becomes current and is reported
    //   activated); select: the entry becomes current as the code would make it, no activation;
    // - type: enter a box and replace its text keystroke by keystroke; retype: the same without
    //   entering; enter / leave: focus in / out; pressEnter: the Return key in a control;
    // - textOf, checked, shown, index: what a control shows.
    // A control that is not there is a test failure naming it, and the helper does nothing (false,
    // -1 or an empty text for the readers): a missing control never stops the program.

    // A mouse click on button `b` near its left edge: a check box or option button takes clicks
    // on its mark and caption only, a push button anywhere.
    static void click(QAbstractButton* b) {
        if (!b) return noControl();
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
    }
    void click(const QString& name) const {
        if (auto* b = control<QAbstractButton>(name)) click(b);
    }
    // The button's own click, without the mouse: for a button the test does not need to reach
    // with the pointer.
    static void press(QAbstractButton* b) {
        if (!b) return noControl();
        b->click();
    }
    void press(const QString& name) const {
        if (auto* b = control<QAbstractButton>(name)) press(b);
    }

    // The text a box, label or list shows.
    QString textOf(const QString& name) const {
        if (auto* edit = m_window ? m_window->findChild<QLineEdit*>(name) : nullptr) return edit->text();
        if (auto* label = m_window ? m_window->findChild<QLabel*>(name) : nullptr) return label->text();
        if (auto* combo = m_window ? m_window->findChild<QComboBox*>(name) : nullptr) return combo->currentText();
        ADD_FAILURE() << missing(name) << " (a box, label or list)";
        return {};
    }
    bool checked(const QString& name) const {
        auto* b = control<QAbstractButton>(name);
        return b && b->isChecked();
    }
    bool shown(const QString& name) const {
        auto* w = control<QWidget>(name);
        return w && !w->isHidden();
    }
    // The current entry of a list; -1 when there is no such list.
    int index(const QString& combo) const {
        auto* c = control<QComboBox>(combo);
        return c ? c->currentIndex() : -1;
    }

    // The user's choice of entry `index` of a list: the entry becomes current and the list reports
    // it as activated.
    void choose(const QString& combo, int index) const {
        auto* c = control<QComboBox>(combo);
        if (!c) return;
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    // Makes entry `index` of a list current, as the code would, with no activation.
    void select(const QString& combo, int index) const {
        if (auto* c = control<QComboBox>(combo)) c->setCurrentIndex(index);
    }
    // Makes the entry reading `text` current, with no activation; a failure when no entry reads so.
    void select(const QString& combo, const QString& text) const {
        auto* c = control<QComboBox>(combo);
        if (!c) return;
        const int i = c->findText(text);
        if (i < 0) ADD_FAILURE() << "no entry \"" << text.toStdString() << "\" in " << combo.toStdString();
        c->setCurrentIndex(i);
    }

    // Replaces a box's text keystroke by keystroke (every keystroke a change), without entering
    // or leaving the box.
    static void retype(QLineEdit* edit, const QString& text) {
        if (!edit) return noControl();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // The same in box `name`, or in the box of the editable list `name`.
    void retype(const QString& name, const QString& text) const {
        if (auto* edit = box(name)) retype(edit, text);
    }
    // Enters a box and replaces its text as typing would, without leaving it.
    static void type(QLineEdit* edit, const QString& text) {
        if (!edit) return noControl();
        enter(edit);
        retype(edit, text);
    }
    // The same in box `name`, or in the box of the editable list `name`.
    void type(const QString& name, const QString& text) const {
        if (auto* edit = box(name)) type(edit, text);
    }
    static void enter(QWidget* w) {
        if (!w) return noControl();
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &in);
    }
    void enter(const QString& name) const {
        if (auto* w = control<QWidget>(name)) enter(w);
    }
    static void leave(QWidget* w) {
        if (!w) return noControl();
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &out);
    }
    void leave(const QString& name) const {
        if (auto* w = control<QWidget>(name)) leave(w);
    }
    // The Return key in control `name`.
    void pressEnter(const QString& name) const {
        if (auto* w = control<QWidget>(name)) QTest::keyClick(w, Qt::Key_Return);
    }

    // Makes `w` the active window and lets the events it raises be delivered. The activation
    // queues the window's Activate while it happens, so a call queued once `w` is active runs
    // after it: waiting for that call waits exactly for those events.
    static void activate(QWidget* w) {
        if (!w) return noControl("window");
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
    std::string missing(const QString& name) const {
        return "no control " + name.toStdString() + " in " +
               (m_window ? m_window->objectName().toStdString() : std::string("a window that is not loaded"));
    }
    static void noControl(const char* what = "control") { ADD_FAILURE() << "no " << what << " (a null pointer)"; }
    // Box `name`, or the box of the editable list `name`; a failure naming it when there is none.
    QLineEdit* box(const QString& name) const {
        if (auto* edit = m_window ? m_window->findChild<QLineEdit*>(name) : nullptr) return edit;
        if (auto* combo = m_window ? m_window->findChild<QComboBox*>(name) : nullptr; combo && combo->lineEdit())
            return combo->lineEdit();
        ADD_FAILURE() << missing(name) << " (a box or an editable list)";
        return nullptr;
    }

    QWidget* m_window;
};

}  // namespace veltrano::test
