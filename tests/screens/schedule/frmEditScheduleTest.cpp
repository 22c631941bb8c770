// The edit selector, offscreen on fixture databases with "today" fixed on 15 March 2010: the
// month and year it offers, and what Edit hands to the rescheduling window.

#include <QComboBox>
#include <QRadioButton>

#include "screens/schedule/ScheduleWindowFixture.h"
#include "screens/schedule/frmEditSchedule.h"

namespace veltrano::test {
namespace {

class frmEditScheduleTest : public ScheduleWindowTest {
protected:
    // Unloads the selector at teardown, whether or not the test already unloaded it, so a test
    // that stops on a failed assertion does not leave the form loaded.
    ~frmEditScheduleTest() override { host.unloadForm("frmEditSchedule"); }

    // Opens the selector from the menu's "&Edit".
    frmEditSchedule* openSelector() {
        // The selector is reached only through the menu, so the menu form is shown first and its
        // cmdPriorEdit button must exist and be enabled.
        EXPECT_TRUE(forms.ShowForm("frmVT00_Menu", 0));
        auto* b = host.widget("frmVT00_Menu")->findChild<QAbstractButton*>("cmdPriorEdit");
        EXPECT_TRUE(b && b->isEnabled());
        // EXPECT_TRUE records a failure but does not stop the test, so the click is guarded
        // against a missing button.
        if (b) QTest::mouseClick(b, Qt::LeftButton);
        auto* selector = host.loaded<frmEditSchedule>("frmEditSchedule");
        EXPECT_TRUE(selector);
        // win is cleared; from here on only m_selector refers to the opened form.
        win = nullptr;
        m_selector = selector;
        return selector;
    }
    // Finds a named child of the selector. It returns null, and records a failure that carries the
    // name, when no selector is open or the child is missing.
    template <typename T = QWidget>
    T* part(const char* name) {
        T* c = m_selector ? m_selector->findChild<T*>(name) : nullptr;
        EXPECT_TRUE(c) << name;
        return c;
    }
    // Returns the item texts of a named combo box, in list order. The result is empty when the
    // combo box is missing.
    std::vector<std::string> list(const char* name) {
        std::vector<std::string> out;
        auto* c = part<QComboBox>(name);
        for (int i = 0; c && i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
        return out;
    }

    // Stays null until openSelector succeeds. Until then part, and with it list, return nothing.
    frmEditSchedule* m_selector = nullptr;
};

// The year list runs from the earliest stored year to the later of 2010 and the latest stored
// year. The selection is the latest stored month when it is not before today, and otherwise
// today's month. For example, months stored up to February 2011 give " 2011" and FEBRUARY, while
// months stored only in 2008 and 2009 give " 2010" and MARCH.
TEST_F(frmEditScheduleTest, TheMenuOpensItWithTheMonthOfTheLatestScheduleFromTodayOn) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> storedMonths;
        std::vector<std::string> years;
        const char* year;
        const char* month;
    } cases[] = {
        {"no stored schedule", {}, {" 2010"}, " 2010", "MARCH"},
        {"schedules only in the past", {{2008, 5}, {2009, 11}}, {" 2008", " 2009", " 2010"}, " 2010", "MARCH"},
        {"schedules up to a later month", {{2009, 12}, {2010, 3}, {2011, 2}}, {" 2009", " 2010", " 2011"}, " 2011",
         "FEBRUARY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties Call so that each case sees only the months it stores.
        ASSERT_TRUE(ExecSql(db(), "DELETE FROM Call"));
        for (auto [y, m] : c.storedMonths) stored(y, m);
        ASSERT_TRUE(openSelector());
        EXPECT_EQ(m_selector->windowTitle(), "EDIT SELECT");
        EXPECT_EQ(list("cboYear"), c.years);
        EXPECT_EQ(part<QComboBox>("cboYear")->currentText().toStdString(), c.year);
        EXPECT_EQ(list("cboMonth").size(), 12u);
        EXPECT_EQ(part<QComboBox>("cboMonth")->currentText().toStdString(), c.month);
        EXPECT_TRUE(part<QRadioButton>("optOld")->isChecked());
        // The selector is unloaded and events are settled, so the next case's openSelector finds a
        // freshly loaded form.
        host.unloadForm("frmEditSchedule");
        settle();
    }
}

// optOld leads to bUseCreationActiveSet -1 and optNew to 0. Limits other than -30/62 raise a
// Yes/No question: Yes restores -30/62 and No keeps the changed limits (for example a finish day
// of 40).
TEST_F(frmEditScheduleTest, EditHandsTheChoiceToTheRescheduleWindowInEditMode) {
    struct Case {
        const char* name;
        const char* option;
        int startDay, finishDay;
        Questions::Answer answer;
        int useCreationSet;
        int wantStart, wantFinish;
        bool asked;
    } cases[] = {
        {"defaults, the set at creation", "optOld", -30, 62, Questions::Yes, -1, -30, 62, false},
        {"defaults, the current set", "optNew", -30, 62, Questions::Yes, 0, -30, 62, false},
        {"changed limits restored", "optOld", -5, 62, Questions::Yes, -1, -30, 62, true},
        {"changed limits kept", "optNew", -30, 40, Questions::No, 0, -30, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        questions.clear();
        store.options.nStartDay = c.startDay;
        store.options.nFinishDay = c.finishDay;
        // Starts at -1, so the expected 0 shows that Edit resets the month state.
        sc.session.nMonthScheduleState = -1;
        ASSERT_TRUE(openSelector());
        // A month without any stored schedule still opens the editor.
        part<QComboBox>("cboYear")->setCurrentIndex(0);
        // Index 6 is July, which is why nWorkMonth is expected to be 7. Year index 0 is 2010 on
        // this fixture.
        part<QComboBox>("cboMonth")->setCurrentIndex(6);
        part<QRadioButton>(c.option)->setChecked(true);
        // An answer is scripted only for the cases that expect the question.
        if (c.asked) questions.setNextAnswer(c.answer);
        QTest::mouseClick(part<QAbstractButton>("cmdEditSchedule"), Qt::LeftButton);
        EXPECT_EQ(messages().size(), c.asked ? 1u : 0u);
        if (c.asked && !messages().empty()) {
            EXPECT_EQ(messages()[0], "Start and stop dates are not at the defaults.  Restore defaults?");
            EXPECT_EQ(questions.shown()[0].buttons, Questions::YesNo);
        }
        EXPECT_EQ(store.options.nStartDay, c.wantStart);
        EXPECT_EQ(store.options.nFinishDay, c.wantFinish);
        EXPECT_EQ(store.nWorkYear, 2010);
        EXPECT_EQ(store.nWorkMonth, 7);
        EXPECT_EQ(app.bUseCreationActiveSet, c.useCreationSet);
        EXPECT_EQ(sc.session.nEditMode, 1);
        EXPECT_EQ(sc.session.nMonthScheduleState, 0);
        EXPECT_TRUE(loaded("frmReschedule"));
        EXPECT_FALSE(loaded("frmEditSchedule"));
        // The rescheduling window is unloaded and nEditMode is reset to 0, so the next case again
        // shows Edit setting it to 1.
        host.unloadForm("frmReschedule");
        sc.session.nEditMode = 0;
        settle();
    }
}

// nWorkMonth is set after the selector has opened, so the unchanged 4 shows that Exit writes no
// work month and opens no editor.
TEST_F(frmEditScheduleTest, CloseChangesNothing) {
    ASSERT_TRUE(openSelector());
    store.nWorkMonth = 4;
    QTest::mouseClick(part<QAbstractButton>("cmdExit"), Qt::LeftButton);
    EXPECT_FALSE(loaded("frmEditSchedule"));
    EXPECT_FALSE(loaded("frmReschedule"));
    EXPECT_EQ(sc.session.nEditMode, 0);
    EXPECT_EQ(store.nWorkMonth, 4);
}

}  // namespace
}  // namespace veltrano::test
