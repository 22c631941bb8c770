/*
 * Tests the request-links window against a seeded database. The fixture writes call types, people,
 * links and link members with raw SQL, opens the window through the host, and then checks both the
 * widgets and the table contents. Each test drives the window as a user would, by selecting list
 * rows, clicking boxes and pressing buttons. Answers to the Save question come from the scripted
 * questions object, so setNextAnswer has to be called before the action that asks.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "screens/setup/RuleWindowFixture.h"
#include "screens/setup/frmSpecialLinks.h"

namespace veltrano::test {
namespace {

// Holds the window under test in w. Every helper other than seed, link, member, links and people
// reads w, so openLinks or the menu path must set it first.
class frmSpecialLinks : public RuleWindowTest {
protected:
    // Night 1 and Clinic 2 are listed; Sub 3 is a subset type and Retired 4 is inactive. Adams
    // and Baker are active, Cole is not. Link 2 (Retired on Monday to Night two days later) comes
    // first in the list, link 1 (Night on Saturday to Clinic the day after) second; link 7, on the
    // subset type, is stored but never loaded.
    void seed() {
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Night"}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "Clinic", .night = 0}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 3, .name = "Sub", .subset = 1}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 4, .name = "Retired", .active = 0}));
        ASSERT_TRUE(InsertPerson(db(), {.id = 1, .name = "Adams"}));
        ASSERT_TRUE(InsertPerson(db(), {.id = 2, .name = "Baker"}));
        ASSERT_TRUE(InsertPerson(db(), {.id = 3, .name = "Cole", .active = 0}));
        // Weekdays run with Monday as 2 and Saturday as 7, and the last argument is the day
        // offset. Link 1's vector 1 is listed as "following Sun" and link 2's vector 2 as
        // "following Wed".
        link(1, 1, 2, 7, 1);
        link(2, 4, 1, 2, 2);
        link(7, 3, 1, 3, 1);
        // Cole is inactive and so gets no box in the window, yet his membership of link 1 is what
        // the save and delete tests check afterwards.
        member(1, 1);
        member(1, 3);
        member(2, 2);
        member(7, 1);
    }
    // Every seeded link gets the same flags: Bidirectional 1, Default 0, SourceLinkHoliday 0 (read
    // back as optSAlways) and DestinationLinkHoliday -1 (read back as optDNotHol).
    void link(int id, int source, int destination, int weekday, int vector) {
        ASSERT_TRUE(ExecSql(db(),
                            "INSERT INTO SpecialLinks (LinkID, ReferenceCallID, LinkedCallID, "
                            "ReferenceCallDayOfWeek, LinkVector, Bidirectional, \"Default\", DoNotViolateSpacing, "
                            "LinkWithManualAssignment, SourceLinkHoliday, DestinationLinkHoliday) VALUES (" +
                                std::to_string(id) + ", " + std::to_string(source) + ", " +
                                std::to_string(destination) + ", " + std::to_string(weekday) + ", " +
                                std::to_string(vector) + ", 1, 0, 0, 1, 0, -1)"));
    }
    void member(int linkId, int personId) {
        ASSERT_TRUE(ExecSql(db(), "INSERT INTO SpecialLinks_People (LinkID, PersonID) VALUES (" +
                                      std::to_string(linkId) + ", " + std::to_string(personId) + ")"));
    }
    // Stores the window in w for the other helpers. Reopening after Close replaces the pointer.
    veltrano::frmSpecialLinks* openLinks() {
        w = openWindow<veltrano::frmSpecialLinks>("frmSpecialLinks");
        return w;
    }
    std::string links() { return Dump(db(), "SpecialLinks"); }
    std::string people() { return rows("SELECT LinkID, PersonID FROM SpecialLinks_People ORDER BY 1, 2"); }
    // Boxes are numbered over the active people only. With the seed, box 0 is Adams and box 1 is
    // Baker.
    QCheckBox* person(int i) { return in<QCheckBox>(w, QString("chkPerson(%1)").arg(i)); }
    // Changing the current row is what raises the Save question when the shown link was edited, so
    // any answer must be queued before this call.
    void clickLink(int entry) { w->lstLinks->setCurrentRow(entry); }
    void press(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        for (int i = 0; i < w->lstLinks->count(); ++i) out.push_back(w->lstLinks->item(i)->text().toStdString());
        return out;
    }

    veltrano::frmSpecialLinks* w = nullptr;
};

// The menu button is used here instead of openLinks to cover its wiring. With no links the editor
// stays disabled and the list stays empty.
TEST_F(frmSpecialLinks, MenuButtonOpensItWithTheEditorDisabledOnAnEmptyDatabase) {
    clickMenu("cmdSpLinks");
    w = host.loaded<veltrano::frmSpecialLinks>("frmSpecialLinks");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Request Links");
    for (const char* name : {"cboSourceCT", "cboSourceDay", "cboDestinationCT", "cboDestinationDay", "chkBidirectional",
                             "chkDefault", "fraHolidayS", "fraHolidayD", "optSAlways", "optDNotHol"})
        EXPECT_FALSE(in(w, name)->isEnabled()) << name;
    EXPECT_TRUE(in(w, "chkManual")->isHidden());
    EXPECT_TRUE(in(w, "chkNoViolation")->isHidden());
    EXPECT_EQ(w->lstLinks->count(), 0);
    EXPECT_EQ(w->cboSourceDay->currentText(), "Monday");
    EXPECT_EQ(w->cboDestinationDay->count(), 12);
    EXPECT_EQ(w->cboDestinationDay->currentText(), "following Tuesday");
    // Nothing to link: New and Save do nothing, and Close asks nothing.
    press(w->cmdNew);
    EXPECT_FALSE(w->cboSourceCT->isEnabled());
    press(w->cmdSave);
    press(w->cmdClose);
    settle();
    EXPECT_FALSE(host.widget("frmSpecialLinks"));
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_EQ(links(), "");
}

TEST_F(frmSpecialLinks, ListDescribesTheLinksAndAStoredLinkFillsTheEditor) {
    seed();
    ASSERT_TRUE(openLinks());
    // A link whose source type is not listed shows an empty name and ID 0, not its stored type 4.
    EXPECT_EQ(listed(), (std::vector<std::string>{"Link  (ID# 0) on Mon to Night (ID# 1) on following Wed",
                                                  "Link Night (ID# 1) on Sat to Clinic (ID# 2) on following Sun"}));
    ASSERT_EQ(w->cboSourceCT->count(), 2);  // the subset and the inactive type are not listed
    clickLink(1);
    EXPECT_TRUE(w->cboSourceCT->isEnabled());
    EXPECT_EQ(w->cboSourceCT->currentText(), "Night");
    EXPECT_EQ(w->cboDestinationCT->currentText(), "Clinic");
    EXPECT_EQ(w->cboSourceDay->currentText(), "Saturday");
    EXPECT_EQ(w->cboDestinationDay->currentText(), "following Sunday");
    EXPECT_TRUE(w->chkBidirectional->isChecked());
    EXPECT_FALSE(w->chkDefault->isChecked());
    EXPECT_TRUE(w->optSAlways->isChecked());
    EXPECT_TRUE(w->optDNotHol->isChecked());
    EXPECT_TRUE(person(0)->isChecked());
    EXPECT_FALSE(person(1)->isChecked());
    // Unchanged: leaving asks nothing.
    press(w->cmdClose);
    settle();
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_FALSE(host.widget("frmSpecialLinks"));
}

TEST_F(frmSpecialLinks, QuestionCancelNoAndYes) {
    seed();
    const std::string stored = links();
    ASSERT_TRUE(openLinks());
    clickLink(1);
    w->chkBidirectional->click();

    // Cancel keeps the edited link selected with its edits and writes nothing. No drops the edits
    // and moves on. Yes writes before moving on.
    questions.setNextAnswer(Questions::Cancel);
    clickLink(0);
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text, "Save changes?");
    EXPECT_EQ(questions.shown()[0].title, "Veltrano - SpecialLinks");
    EXPECT_EQ(questions.shown()[0].buttons, Questions::YesNoCancel);
    EXPECT_EQ(questions.shown()[0].icon, Questions::NoIcon);
    EXPECT_EQ(w->lstLinks->currentRow(), 1);  // the edited link
    EXPECT_EQ(w->cboSourceDay->currentText(), "Saturday");
    EXPECT_FALSE(w->chkBidirectional->isChecked());
    EXPECT_TRUE(w->lstLinks->isEnabled());
    EXPECT_EQ(links(), stored);

    questions.setNextAnswer(Questions::No);
    clickLink(0);
    EXPECT_EQ(links(), stored);
    EXPECT_EQ(w->lstLinks->currentRow(), 0);
    EXPECT_EQ(w->cboSourceDay->currentText(), "Monday");

    // No followed by New keeps the values shown as the new link's; Yes saves them.
    w->optDHol->click();
    questions.setNextAnswer(Questions::Yes);
    clickLink(1);
    EXPECT_EQ(questions.shown().back().text, "Save changes?");
    EXPECT_EQ(text("SELECT DestinationLinkHoliday FROM SpecialLinks WHERE LinkID = 2"), "1");
    EXPECT_EQ(text("SELECT ReferenceCallID FROM SpecialLinks WHERE LinkID = 2"), "4");  // kept: not listed
    EXPECT_EQ(w->cboSourceDay->currentText(), "Saturday");
}

TEST_F(frmSpecialLinks, ALinkOnATypeThatIsNotListedShowsNoEntryAndKeepsItsType) {
    seed();
    ASSERT_TRUE(openLinks());
    clickLink(0);
    // Type 4 is inactive, so the combo has no entry for it and shows index -1. Saving still writes
    // 4 back rather than a listed type.
    EXPECT_EQ(w->cboSourceCT->currentIndex(), -1);
    EXPECT_EQ(w->cboDestinationCT->currentText(), "Night");
    press(w->cmdClose);  // unchanged: no question
    EXPECT_TRUE(questions.shown().empty());
    settle();

    ASSERT_TRUE(openLinks());
    clickLink(0);
    w->chkDefault->click();
    press(w->cmdSave);
    // A successful save disables the editor until another link is chosen.
    EXPECT_FALSE(w->cboSourceCT->isEnabled());
    EXPECT_EQ(rows("SELECT ReferenceCallID, LinkedCallID, \"Default\" FROM SpecialLinks WHERE LinkID = 2"), "4|1|1\n");
}

TEST_F(frmSpecialLinks, SavingKeepsThePeopleWithoutABox) {
    seed();
    ASSERT_TRUE(openLinks());
    clickLink(1);
    // Ticks Baker and unticks Adams on link 1, a change that Close or Save would otherwise ask
    // about.
    person(1)->click();
    person(0)->click();
    press(w->cmdSave);
    // Cole is not active: Cole keeps link 1; the active people follow their boxes.
    EXPECT_EQ(people(), "1|2\n1|3\n2|2\n7|1\n");
    EXPECT_TRUE(questions.shown().empty());
}

TEST_F(frmSpecialLinks, ASameDayLinkIsSavedAsTheDayAfterWithoutSeparateDayAndNight) {
    seed();
    // Vector 0 on Tuesday. Without separate day and night assignments only 12 destination entries
    // exist, so entry 6, the day after, is shown and the link counts as changed.
    link(5, 1, 2, 3, 0);  // Tuesday, same day
    ASSERT_TRUE(openLinks());
    ASSERT_EQ(w->lstLinks->count(), 3);
    EXPECT_EQ(w->lstLinks->item(1)->text(), "Link Night (ID# 1) on Tue to Clinic (ID# 2) on the same Tue");
    clickLink(1);
    EXPECT_EQ(w->cboDestinationDay->currentIndex(), 6);
    EXPECT_EQ(w->cboDestinationDay->currentText(), "following Wednesday");
    questions.setNextAnswer(Questions::Yes);
    press(w->cmdClose);
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text, "Save changes?");
    // Answering Yes stores the shown vector 1 in place of the stored 0.
    EXPECT_EQ(text("SELECT LinkVector FROM SpecialLinks WHERE LinkID = 5"), "1");
    settle();
    EXPECT_FALSE(host.widget("frmSpecialLinks"));

    // With separate day and night assignments the same day is offered and kept.
    ASSERT_TRUE(ExecSql(db(), "UPDATE SpecialLinks SET LinkVector = 0 WHERE LinkID = 5"));
    store.generalSettings.nDayAndNight = 1;
    questions.clear();
    ASSERT_TRUE(openLinks());
    clickLink(1);
    EXPECT_EQ(w->cboDestinationDay->count(), 13);
    EXPECT_EQ(w->cboDestinationDay->currentText(), "Same day");
    // The destination is kept by entry, not by day, so moving the source day leaves entry 6
    // selected. Setting index 2 again restores the stored day, and Close then finds nothing
    // changed.
    w->cboSourceDay->setCurrentIndex(4);
    EXPECT_EQ(w->cboDestinationDay->currentIndex(), 6);  // another source day selects entry 6 again
    w->cboSourceDay->setCurrentIndex(2);
    press(w->cmdClose);
    EXPECT_TRUE(questions.shown().empty());
}

TEST_F(frmSpecialLinks, ANewLinkTakesAnIdentifierAboveEveryStoredOne) {
    seed();
    ASSERT_TRUE(openLinks());
    // New clears the list selection and enables the editor. Picking Clinic as the source is the
    // only change made.
    press(w->cmdNew);
    EXPECT_TRUE(w->cboSourceCT->isEnabled());
    EXPECT_EQ(w->lstLinks->currentRow(), -1);
    w->cboSourceCT->setCurrentIndex(1);
    questions.setNextAnswer(Questions::Yes);
    press(w->cmdClose);
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text, "Save new special link?");
    // Link 7 on the subset type is not listed, yet the new link does not take its identifier.
    EXPECT_EQ(rows("SELECT LinkID, ReferenceCallID, LinkedCallID, ReferenceCallDayOfWeek, LinkVector FROM SpecialLinks "
                   "WHERE LinkID NOT IN (1, 2, 7)"),
              "8|2|1|2|1\n");
    // Both active people join the new link, while Cole, being inactive, gets no row for it.
    EXPECT_EQ(people(), "1|1\n1|3\n2|2\n7|1\n8|1\n8|2\n");
    EXPECT_EQ(count("SELECT COUNT(*) FROM SpecialLinks WHERE LinkID = 7"), 1);
}

TEST_F(frmSpecialLinks, DeletingANewLinkWritesNothingAndAStoredOneGoesWithItsPeople) {
    seed();
    const std::string stored = links();
    ASSERT_TRUE(openLinks());
    press(w->cmdNew);
    // Deleting an unsaved new link only disables the editor again, with no question and no write.
    press(w->cmdDelete);
    EXPECT_FALSE(w->cboSourceCT->isEnabled());
    EXPECT_EQ(links(), stored);
    EXPECT_TRUE(questions.shown().empty());

    clickLink(1);
    // Deleting stored link 1 also removes its SpecialLinks_People rows, including Cole's even
    // though he has no box, and the entry leaves the list.
    press(w->cmdDelete);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SpecialLinks WHERE LinkID = 1"), 0);
    EXPECT_EQ(people(), "2|2\n7|1\n");
    EXPECT_EQ(listed(), (std::vector<std::string>{"Link  (ID# 0) on Mon to Night (ID# 1) on following Wed"}));
    EXPECT_FALSE(w->cboSourceCT->isEnabled());
}

TEST_F(frmSpecialLinks, ARefusedSaveIsShownAndTheEditorKept) {
    seed();
    // The trigger refuses only inserts, yet saving stored link 1 fails, so saving an existing link
    // inserts its row. The failure leaves both tables unchanged, the people rows included.
    ASSERT_TRUE(ExecSql(db(),
                        "CREATE TRIGGER refuse BEFORE INSERT ON SpecialLinks "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const std::string stored = links();
    const std::string members = people();
    ASSERT_TRUE(openLinks());
    clickLink(1);
    person(1)->click();
    press(w->cmdSave);
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_NE(questions.shown()[0].text.find("refused"), std::string::npos);
    EXPECT_EQ(links(), stored);
    EXPECT_EQ(people(), members);
    // After the refusal the message is shown once and the editor stays enabled with the user's
    // ticks intact.
    EXPECT_TRUE(w->cboSourceCT->isEnabled());
    EXPECT_TRUE(person(1)->isChecked());
    // The link in memory is still the stored one: leaving it asks again.
    questions.setNextAnswer(Questions::No);
    press(w->cmdClose);
    EXPECT_EQ(questions.shown().back().text, "Save changes?");
}

}  // namespace
}  // namespace veltrano::test
