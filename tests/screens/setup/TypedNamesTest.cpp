// Names as the scheduler types them into the set-up windows: a new name typed over the prompt is
// stored as typed, a name longer than its column is cut by the box (never refused by the
// database), a failed store call says in words what failed, and names holding '&' and markup are
// shown as they stand on every button.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>

#include "screens/setup/SetupWindowFixture.h"
#include "screens/setup/frmCompatibleCallTypes.h"
#include "screens/setup/frmLinkDemo.h"

namespace veltrano::test {
namespace {

class TypedNames : public SetupWindowTest {
protected:
    // Opens `name` and makes it the active window, as the user sees it.
    QWidget* openActive(const char* name) {
        QWidget* w = open(name);
        if (w) WindowDriver::activate(w);
        return w;
    }
    // The keys go wherever the focus is, as the user's keyboard sends them.
    static void typeKeys(const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "no control has the focus";
        QTest::keyClicks(focus, text);
    }
    // A mouse click that lets the events it raises run, as a click of the user's does.
    static void clickAndSettle(QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(std::min(8, w->width() / 2), w->height() / 2));
        bool delivered = false;
        // Queued on the application: a click may close and delete `w`.
        QMetaObject::invokeMethod(
            qApp, [&delivered] { delivered = true; }, Qt::QueuedConnection);
        EXPECT_TRUE(QTest::qWaitFor([&delivered] { return delivered; }));
    }
    void clickAndSettle(const char* name) {
        if (auto* w = control<QWidget>(name)) clickAndSettle(w);
    }
    // The line edit of box `name`: the box itself, or the editable list's.
    QLineEdit* lineEditOf(const char* name) {
        if (auto* box = current->findChild<QLineEdit*>(name)) return box;
        auto* list = control<QComboBox>(name);
        return list ? list->lineEdit() : nullptr;
    }
    // Opens `window`, starts a new entry with the button `start` (when there is one) and gives the
    // line edit of `box` the focus with all of its text selected; nullptr when it is not found.
    QLineEdit* openNameBox(const char* window, const char* start, const char* box) {
        if (!openActive(window)) return nullptr;
        if (start) clickAndSettle(start);
        QLineEdit* edit = lineEditOf(box);
        if (!edit) return nullptr;
        edit->setFocus();
        edit->selectAll();
        return edit;
    }
};

// A window that takes a new name in an editable list showing a prompt.
struct PromptWindow {
    const char* window;
    const char* newButton;  // puts the prompt back and gives the box the focus
    const char* list;
    const char* prompt;
    const char* lastName;  // the query of the name stored last
};

const PromptWindow kPromptWindows[] = {
    {"frmEnterCallTypes", "cmdNewCT", "cboCWType", "Enter Call/Work Type",
     "SELECT CTName FROM CallTypeData ORDER BY CTID DESC LIMIT 1"},
    {"frmPeople", "cmdNewPerson", "cboPeople", "ENTER NEW PERSON",
     "SELECT Person FROM PeopleData ORDER BY PersonID DESC LIMIT 1"},
};

TEST_F(TypedNames, ANewNameTypedAfterTheNewButtonReplacesThePrompt) {
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Night"}));
    ASSERT_TRUE(InsertPerson(db(), {.id = 1, .name = "Adams"}));
    for (const PromptWindow& w : kPromptWindows) {
        SCOPED_TRACE(w.window);
        ASSERT_TRUE(openActive(w.window));
        auto* list = control<QComboBox>(w.list);
        ASSERT_TRUE(list);

        // The button, the keys, Save.
        clickAndSettle(w.newButton);
        EXPECT_EQ(list->currentText(), w.prompt);
        EXPECT_TRUE(list->hasFocus());
        typeKeys("Sub");
        EXPECT_EQ(list->currentText(), "Sub");
        clickAndSettle("cmdEnter");
        EXPECT_EQ(text(w.lastName), "Sub");

        // Save leaves the prompt; a click into the box and the keys replace it again.
        EXPECT_EQ(list->currentText(), w.prompt);
        clickAndSettle(list->lineEdit());
        typeKeys("Second");
        EXPECT_EQ(list->currentText(), "Second");
        clickAndSettle("cmdEnter");
        EXPECT_EQ(text(w.lastName), "Second");

        // The prompt taken by the keyboard: Enter in the box saves, and the next name replaces
        // the prompt it leaves.
        list->setFocus();
        typeKeys("Third");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(text(w.lastName), "Third");
        EXPECT_EQ(list->currentText(), w.prompt);
        typeKeys("Fourth");
        EXPECT_EQ(list->currentText(), "Fourth");
        EXPECT_TRUE(messages().empty()) << messages().front();
        host.unloadForm(w.window);
        settle();
    }
}

TEST_F(TypedNames, TheGroupNameNotYetGivenIsReplacedByTheNameTyped) {
    ASSERT_EQ(store.generalSettings.sGroupName, "GROUP NAME");
    ASSERT_TRUE(openActive("frmGroupData"));
    clickAndSettle("txtGroupName");
    typeKeys("North Clinic");
    EXPECT_EQ(textOf("txtGroupName"), "North Clinic");
    clickAndSettle("cmdExit");
    EXPECT_EQ(store.generalSettings.sGroupName, "North Clinic");

    // A name already given is a name to edit: a click places the cursor and keeps the text.
    settle();
    ASSERT_TRUE(openActive("frmGroupData"));
    auto* box = control<QLineEdit>("txtGroupName");
    clickAndSettle(box);
    EXPECT_FALSE(box->hasSelectedText());
}

// The boxes that feed a stored text column of 255 characters, and how a name gets into each.
struct NameBox {
    const char* window;
    const char* start;  // the button that starts a new entry, or nullptr
    const char* box;    // a line edit, or an editable list
    const char* save;
    const char* stored;
    const char* row;   // a row of the listed names, or nullptr (the list itself, the window)
    const char* edit;  // the row's button that shows its name in the box
};

const NameBox kNameBoxes[] = {
    {"frmEnterCallTypes", "cmdNewCT", "cboCWType", "cmdEnter", "SELECT CTName FROM CallTypeData WHERE CTID = 1",
     nullptr, nullptr},
    {"frmPeople", "cmdNewPerson", "cboPeople", "cmdEnter", "SELECT Person FROM PeopleData WHERE PersonID = 1", nullptr,
     nullptr},
    {"frmHolidays", "cmdEnterRecurring", "txtHolidayName", "cmdEnter",
     "SELECT HolidayName FROM Holidays ORDER BY HolidayID DESC LIMIT 1", "chkHoliday(%1)", "cmdEditDefinition(%1)"},
    {"frmGroupData", nullptr, "txtGroupName", "cmdExit",
     "SELECT StringData FROM GeneralData WHERE LocationID = 1 AND ItemID = 1", nullptr, nullptr},
};

// Every box that feeds a stored text column takes no more than the column holds: a name of 300
// characters typed into it is stored with its first 255, and nothing is refused.
TEST_F(TypedNames, ANameLongerThanItsColumnIsCutByTheBoxAndStored) {
    const QString typed = QString("Jovanovic ").repeated(30);  // 300 characters
    const std::string kept = typed.left(255).trimmed().toStdString();
    for (const NameBox& c : kNameBoxes) {
        SCOPED_TRACE(c.window);
        QLineEdit* box = openNameBox(c.window, c.start, c.box);
        ASSERT_TRUE(box);
        QTest::keyClicks(box, typed);
        EXPECT_EQ(box->text().size(), 255);
        clickAndSettle(c.save);
        const std::string stored = text(c.stored);
        EXPECT_EQ(QString::fromStdString(stored).size(), QString::fromStdString(kept).size());
        EXPECT_EQ(QString::fromStdString(stored).trimmed().toStdString(), kept);
        EXPECT_TRUE(messages().empty()) << messages().front();
        host.unloadForm(c.window);
        settle();
    }
}

// A name with emoji as long as its column (255 characters, more UTF-16 units) is taken, stored and
// shown again whole; one character more loses the whole emoji, never a part of it.
TEST_F(TypedNames, ANameWithEmojiAsLongAsItsColumnStaysWhole) {
    const QString nurse = QString::fromUtf8("👩🏽‍⚕️");  // five characters, seven units
    const QString name = QString(250, 'a') + nurse;
    for (const NameBox& c : kNameBoxes) {
        SCOPED_TRACE(c.window);
        QLineEdit* box = openNameBox(c.window, c.start, c.box);
        ASSERT_TRUE(box);
        box->insert(name + "b");  // a paste
        EXPECT_EQ(box->text().toStdString(), name.toStdString());
        clickAndSettle(c.save);
        EXPECT_EQ(text(c.stored), name.toStdString());
        EXPECT_TRUE(messages().empty()) << messages().front();
        host.unloadForm(c.window);
        settle();

        ASSERT_TRUE(openActive(c.window));
        box = lineEditOf(c.box);
        ASSERT_TRUE(box);
        if (auto* list = current->findChild<QComboBox*>(c.box)) choose(c.box, list->findText(name));
        for (int i = 0; c.row && current->findChild<QCheckBox*>(QString(c.row).arg(i)); ++i)
            if (control<QCheckBox>(QString(c.row).arg(i))->text().startsWith("aaa")) click(QString(c.edit).arg(i));
        EXPECT_EQ(box->text().toStdString(), name.toStdString());
        host.unloadForm(c.window);
        settle();
    }
}

// A store call that fails says first, in words, what could not be done; the database's own text
// may follow, never stand alone.
TEST_F(TypedNames, AFailedStoreCallSaysWhatFailedBeforeTheDatabasesText) {
    struct Case {
        const char* window;
        const char* start;  // pressed before the table goes, or nullptr
        const char* dropped;
        const char* save;
        const char* words;
    };
    const Case cases[] = {
        {"frmEnterCallTypes", "cmdNewCT", "CallType_People", "cmdEnter", "The new call type could not be added."},
        {"frmPeople", "cmdNewPerson", "PeopleData", "cmdEnter", "The new person could not be added."},
        {"frmHolidays", nullptr, "Holidays", "cmdEnter", "The holidays could not be saved."},
        {"frmGroupData", nullptr, "GeneralData", "cmdExit", "The general options could not be saved."},
    };
    // A new call type gives every person a row.
    ASSERT_TRUE(InsertPerson(db(), {.id = 1, .name = "Adams"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ASSERT_TRUE(openActive(c.window));
        ASSERT_TRUE(ExecSql(db(), std::string("ALTER TABLE \"") + c.dropped + "\" RENAME TO Kept"));
        if (c.start) {
            clickAndSettle(c.start);
            typeKeys("Sub");
        }
        clickAndSettle(c.save);
        ASSERT_EQ(questions.shown().size(), 1u);
        const std::string& shown = questions.shown()[0].text;
        EXPECT_EQ(shown.substr(0, shown.find('\n')), c.words);
        // The engine's text follows, below the words.
        const std::size_t below = shown.find("\n\n");
        ASSERT_NE(below, std::string::npos) << shown;
        EXPECT_NE(shown.find(c.dropped, below), std::string::npos) << shown;
        EXPECT_EQ(questions.shown()[0].title, "Veltrano");
        questions.clear();
        host.unloadForm(c.window);
        settle();
        ASSERT_TRUE(ExecSql(db(), std::string("ALTER TABLE Kept RENAME TO \"") + c.dropped + "\""));
    }
}

// A caption as it is drawn: "&&" shows '&', a single '&' marks the underlined key and is not drawn.
QString DrawnButtonCaption(QString caption) {
    caption.replace("&&", QChar(1));
    caption.remove('&');
    return caption.replace(QChar(1), '&');
}

TEST_F(TypedNames, TheLinkDemonstrationShowsTypeAndHolidayNamesWithAnAmpersandAsTheyStand) {
    const std::string office = "Sub &<i>Office</i>";
    const std::string post = "Post & <b>Rest</b>";
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = office}));
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 2, .name = post, .night = 0}));
    ASSERT_TRUE(InsertPerson(db(), {.id = 1, .name = "Adams"}));
    for (int c : {1, 2}) ASSERT_TRUE(InsertPersonCallType(db(), {.ctid = c, .personId = 1}));
    ASSERT_TRUE(db().exec("UPDATE CallTypeData SET LSat = 2 WHERE CTID = 1"));
    // A holiday on Wednesday 10 July 2024, the month the window opens on; its box shows 9 characters.
    ASSERT_TRUE(db().exec("INSERT INTO Holidays VALUES (10, 'A&B <b>Day</b>', 7, 2024, 10, 0, 0, 0, 1)"));
    ASSERT_TRUE(LoadHolidays(store));

    auto* demo = open<veltrano::frmLinkDemo>("frmLinkDemo");
    ASSERT_TRUE(demo);
    ASSERT_EQ(textOf("cboMonth"), "JULY");
    ASSERT_EQ(demo->optCallType.size(), 2u);
    EXPECT_EQ(DrawnButtonCaption(demo->optCallType[0]->text()).toStdString(), office);
    EXPECT_EQ(DrawnButtonCaption(demo->optCallType[1]->text()).toStdString(), post);
    // July 2024 begins on a Monday: box 10 is the 10th, box 5 Friday the 5th.
    EXPECT_EQ(DrawnButtonCaption(demo->chkCalendar[10]->text()).toStdString(), "10 A&B <b>Da");
    QTest::mouseClick(demo->chkCalendar[5], Qt::LeftButton);
    EXPECT_EQ(DrawnButtonCaption(demo->chkCalendar[5]->text()).toStdString(), "5\n" + office);
    EXPECT_EQ(DrawnButtonCaption(demo->chkCalendar[6]->text()).toStdString(), "6\n" + post);
}

TEST_F(TypedNames, TheCompatibleTypesShowNightNamesWithAnAmpersandAsTheyStand) {
    const std::string night = "Night &<b>Call</b>";
    const std::string longNight = "Night && Day & <u>Weekend</u> Coverage";  // cut to its first 30
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Clinic", .night = 0}));
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 2, .name = night}));
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 3, .name = longNight}));
    auto* window = open<veltrano::frmCompatibleCallTypes>("frmCompatibleCallTypes");
    ASSERT_TRUE(window);
    WindowDriver::activate(window);
    auto* first = control<QCheckBox>("chkANightCall(0)");
    auto* second = control<QCheckBox>("chkANightCall(1)");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(DrawnButtonCaption(first->text()).toStdString(), night);
    // However far a row's caption is cut to its width, it shows the name's first characters.
    const QString shown = DrawnButtonCaption(second->text());
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(QString::fromStdString(longNight).left(30).startsWith(shown)) << shown.toStdString();
}

}  // namespace
}  // namespace veltrano::test
