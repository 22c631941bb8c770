#pragma once
// Every window of the set-up, schedule and view folders registered over one fresh database, as
// the program registers them, with "today" on 15 March 2010 and the helpers that open a window
// and read what it shows.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include "common/NameTables.h"
#include "screens/schedule/ScheduleContext.h"
#include "screens/schedule/ScheduleForms.h"
#include "screens/setup/SetupForms.h"
#include "screens/views/ViewsForms.h"
#include "shell/FormOpener.h"
#include "shell/ShellRig.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/setup/Settings.h"
#include "support/TestRows.h"

namespace veltrano::test {

class RoadsTest : public ::testing::Test, protected ShellRig {
protected:
    RoadsTest() : ShellRig(DateTime{Ymd{2010, 3, 15}, 12, 0, 0}) {
        InitTables(app.tables);
        RegisterShellForms(ctx);
        RegisterSetupForms(ctx);
        RegisterViewsForms(ctx);
        RegisterScheduleForms(sc);
        reload();
    }
    ~RoadsTest() override {
        for (const WindowRow& row : WindowTable()) host.unloadForm(row.name);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void reload() {
        EXPECT_TRUE(LoadGeneralSettings(store));
        InitRequestKinds(store);
        EXPECT_TRUE(LoadHolidays(store));
    }

    // Opens window `name` through the form opener, shown and activated as the user sees it (only
    // shown where `activateOnOpen` is off: under a manager whose focus follows the pointer, a
    // window becomes active only when the pointer is on it).
    QWidget* open(const char* name) {
        EXPECT_TRUE(forms.ShowForm(name, 0)) << name;
        QWidget* w = host.widget(name);
        EXPECT_TRUE(w) << name;
        if (w && activateOnOpen) WindowDriver::activate(w);
        return w;
    }
    bool activateOnOpen = true;

    // A button's caption as it is drawn: "&&" shows '&', a single '&' marks the underlined key.
    static QString DrawnCaption(QString caption) {
        caption.replace("&&", QChar(1));
        caption.remove('&');
        return caption.replace(QChar(1), '&');
    }

    // Every text the window shows in its title, labels, buttons, boxes and lists, one per entry.
    static QStringList ShownTexts(QWidget* window) {
        QStringList out{window->windowTitle()};
        for (QLabel* l : window->findChildren<QLabel*>()) out << l->text();
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) out << DrawnCaption(b->text());
        for (QLineEdit* e : window->findChildren<QLineEdit*>()) out << e->text();
        for (QPlainTextEdit* e : window->findChildren<QPlainTextEdit*>()) out << e->toPlainText();
        for (QComboBox* c : window->findChildren<QComboBox*>())
            for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        for (QListWidget* l : window->findChildren<QListWidget*>())
            for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }

    ScheduleContext sc{ctx};
};

}  // namespace veltrano::test
