/*
 * Tests drive the always/never-assign window through two separate choices. A person, call type and
 * day choose one row of AlwaysOrNeverAssign, whose action option and seven occurrence boxes are
 * written as soon as they change. A second pair of person lists chooses whether two people may be
 * scheduled together, kept in NotSameNight or NotSameDayOrNight. The fixture seeds people and call
 * types, writes rules and pairs straight with SQL, and reads tables back as text rows, fields
 * joined by '|', each row ending in a newline. Seeding comes before openRules, because the lists
 * are filled when the window opens. Questions shown are recorded and answered with an answer set
 * beforehand.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "screens/setup/RuleWindowFixture.h"
#include "screens/setup/frmAlwaysNeverAssign.h"

namespace veltrano::test {
namespace {

class frmAlwaysNeverAssign : public RuleWindowTest {
protected:
    // Adams, Baker and Cole active (by name), Dunn not; Day and Night active, Old not.
    void seed() {
        // Ids are not in name order, but the lists sort by name: index 0 is Adams (id 2), 1 Baker
        // (id 1), 2 Cole (id 3), and inactive Dunn is left out.
        ASSERT_TRUE(InsertPerson(db(), {.id = 1, .name = "Baker"}));
        ASSERT_TRUE(InsertPerson(db(), {.id = 2, .name = "Adams"}));
        ASSERT_TRUE(InsertPerson(db(), {.id = 3, .name = "Cole"}));
        ASSERT_TRUE(InsertPerson(db(), {.id = 4, .name = "Dunn", .active = 0}));
        // The call type list holds Day (CTID 1) at index 0 and Night (CTID 2) at index 1; inactive
        // Old is left out.
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Day", .night = 0}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "Night"}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 3, .name = "Old", .active = 0}));
    }
    // Keeps the window in `w`, which every helper below reads, so it must be called before any of
    // them.
    veltrano::frmAlwaysNeverAssign* openRules() {
        w = openWindow<veltrano::frmAlwaysNeverAssign>("frmAlwaysNeverAssign");
        return w;
    }
    // The seven occurrence boxes as "1" ticked / "0" not, then "e" when all are enabled, "d" when
    // all are disabled.
    std::string boxes() {
        std::string out;
        int enabled = 0;
        for (const char* n :
             {"chkFirst", "chkSecond", "chkThird", "chkFourth", "chkFifth", "chkSecondToLast", "chkLast"}) {
            QCheckBox* b = in<QCheckBox>(w, n);
            out += b->isChecked() ? '1' : '0';
            enabled += b->isEnabled();
        }
        // For example, "1111111d" is all ticked and all disabled; '?' marks a mix of enabled and
        // disabled boxes.
        return out + (enabled == 7 ? "e" : enabled == 0 ? "d" : "?");
    }
    // Takes list indexes, not ids: day index 0 is Holidays and 1 SUNDAYs, so select(1, 0, 3) is
    // Baker, Day, TUESDAYs.
    void select(int person, int callType, int day) {
        w->cboPeople->setCurrentIndex(person);
        w->cboCallType->setCurrentIndex(callType);
        w->cboDay->setCurrentIndex(day);
    }
    // The action follows the column name: stored 1 shows optAlways, 2 optNeverEligible and 3
    // optNeverNotEligible, as the tests below check.
    void rule(int person, int ctid, int day, int action, const std::string& words) {
        ASSERT_TRUE(ExecSql(db(),
                            "INSERT INTO AlwaysOrNeverAssign (PersonID, CTID, Holiday0_Day1to7, "
                            "Always1_Never2_NeverNotEligible3, Occurrence_of_Day) VALUES (" +
                                std::to_string(person) + ", " + std::to_string(ctid) + ", " + std::to_string(day) +
                                ", " + std::to_string(action) + ", '" + words + "')"));
    }
    std::string rules() {
        return rows(
            "SELECT PersonID, CTID, Holiday0_Day1to7, Always1_Never2_NeverNotEligible3, Occurrence_of_Day "
            "FROM AlwaysOrNeverAssign ORDER BY rowid");
    }
    void pair(const char* table, int a, int b) {
        ASSERT_TRUE(ExecSql(db(), std::string("INSERT INTO ") + table + " (PersonID_One, PersonID_Two) VALUES (" +
                                      std::to_string(a) + ", " + std::to_string(b) + ")"));
    }
    // Both pair tables in one string, night first: "night:1|2\nday:" is one NotSameNight row and
    // no NotSameDayOrNight row.
    std::string pairs() {
        return "night:" + rows("SELECT PersonID_One, PersonID_Two FROM NotSameNight ORDER BY rowid") +
               "day:" + rows("SELECT PersonID_One, PersonID_Two FROM NotSameDayOrNight ORDER BY rowid");
    }
    void selectPair(int a, int b) {
        w->cboNotSamePeople1->setCurrentIndex(a);
        w->cboNotSamePeople2->setCurrentIndex(b);
    }
    // 0 may assign together, 1 not the same night, 2 not together, and -1 when no option is
    // checked.
    int kindShown() {
        if (w->optMayAssignTogether->isChecked()) return 0;
        if (w->optMayNotAssignSameNight->isChecked()) return 1;
        if (w->optNotTogether->isChecked()) return 2;
        return -1;
    }

    veltrano::frmAlwaysNeverAssign* w = nullptr;
};

// The text stored with every occurrence ticked: each word in box order followed by a space, where
// NextToLast belongs to chkSecondToLast.
constexpr char kAllWords[] = "First Second Third Fourth Fifth NextToLast Last ";

TEST_F(frmAlwaysNeverAssign, MenuButtonOpensItWithEverythingDisabledOnAnEmptyDatabase) {
    clickMenu("cmdAlwaysNeverAssign");
    w = host.loaded<veltrano::frmAlwaysNeverAssign>("frmAlwaysNeverAssign");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Always / Never Assign");
    for (const char* name : {"cboPeople", "cboCallType", "cboNotSamePeople1", "cboNotSamePeople2", "optNormal",
                             "optAlways", "optNeverEligible", "optNeverNotEligible", "optMayAssignTogether",
                             "optMayNotAssignSameNight", "optNotTogether", "cmdFindNotNormal", "cmdFindNotTogether"})
        EXPECT_FALSE(in(w, name)->isEnabled()) << name;
    // The day list does not depend on the database: Holidays and seven days, always enabled.
    EXPECT_TRUE(w->cboDay->isEnabled());
    EXPECT_EQ(w->cboDay->count(), 8);
    EXPECT_EQ(w->cboDay->itemText(0), "Holidays");
    EXPECT_EQ(w->cboDay->itemText(1), "SUNDAYs");
    EXPECT_EQ(w->cmdFindNotNormal->text(), "Find First Non Normal Value");
    EXPECT_EQ(w->lblstatus->text(), "");
    EXPECT_TRUE(questions.shown().empty());
    QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    // settle lets the close started by the click run before the window is looked up.
    settle();
    EXPECT_FALSE(host.widget("frmAlwaysNeverAssign"));
}

TEST_F(frmAlwaysNeverAssign, ListsHoldTheActivePeopleAndCallTypes) {
    seed();
    ASSERT_TRUE(openRules());
    ASSERT_EQ(w->cboPeople->count(), 3);
    EXPECT_EQ(w->cboPeople->itemText(0), "Adams");
    EXPECT_EQ(w->cboNotSamePeople2->itemText(2), "Cole");
    ASSERT_EQ(w->cboCallType->count(), 2);
    EXPECT_EQ(w->cboCallType->itemText(1), "Night");
    // Both person lists on the same person: the pair options wait for two people.
    EXPECT_TRUE(w->optMayAssignTogether->isChecked());
    EXPECT_FALSE(w->optNotTogether->isEnabled());
    EXPECT_TRUE(w->optNormal->isChecked());
    EXPECT_EQ(boxes(), "1111111d");
}

TEST_F(frmAlwaysNeverAssign, HolidaysStoreAllSevenWordsAndAllOnANormalRuleStoresNothing) {
    seed();
    ASSERT_TRUE(openRules());
    // Adams, Night, Holidays: the row stores all seven words, and the boxes stay ticked and
    // disabled for holidays.
    select(0, 1, 0);
    w->optAlways->click();
    EXPECT_EQ(boxes(), "1111111d");
    EXPECT_EQ(rules(), std::string("2|2|0|1|") + kAllWords + "\n");
    // Going back to Normal deletes the row rather than storing a normal one; All on a normal rule
    // stores nothing either.
    w->optNormal->click();
    EXPECT_EQ(rules(), "");
    QTest::mouseClick(w->cmdAll, Qt::LeftButton);
    EXPECT_EQ(rules(), "");
}

TEST_F(frmAlwaysNeverAssign, UntickingTheLastBoxMakesTheRuleNormal) {
    seed();
    ASSERT_TRUE(openRules());
    select(1, 0, 3);  // Baker, Day, TUESDAYs
    w->optNeverEligible->click();
    EXPECT_EQ(boxes(), "1111111e");
    EXPECT_EQ(rules(), std::string("1|1|3|2|") + kAllWords + "\n");
    for (const char* n : {"chkFirst", "chkSecond", "chkThird", "chkFourth", "chkFifth"}) in<QCheckBox>(w, n)->click();
    EXPECT_EQ(rules(), "1|1|3|2|NextToLast Last \n");
    // Another action keeps the ticks.
    w->optAlways->click();
    EXPECT_EQ(boxes(), "0000011e");
    EXPECT_EQ(rules(), "1|1|3|1|NextToLast Last \n");
    // Unticking the last two boxes leaves no occurrence ticked, so the rule becomes Normal, its
    // row is deleted and the boxes reset.
    w->chkLast->click();
    w->chkSecondToLast->click();
    EXPECT_TRUE(w->optNormal->isChecked());
    EXPECT_EQ(boxes(), "1111111d");
    EXPECT_EQ(rules(), "");
    QTest::mouseClick(w->cmdAll, Qt::LeftButton);
    EXPECT_EQ(rules(), "");
}

TEST_F(frmAlwaysNeverAssign, StoredWordsShowAsWholeWords) {
    seed();
    // Words with no trailing space are still read as five whole words.
    rule(2, 1, 2, 1, "First Second Third Fourth Fifth");  // as the schema upgrade wrote it
    rule(2, 1, 3, 3, "NextToLast ");
    rule(2, 1, 4, 2, "Second ");
    rule(2, 1, 5, 1, kAllWords);
    // Holiday rules always show all seven boxes ticked.
    rule(2, 1, 0, 1, "Second ");  // Holidays: shown ticked whatever is stored
    ASSERT_TRUE(openRules());
    const struct {
        int day;
        const char* boxes;
        const char* option;
    } cases[] = {
        {2, "1111100e", "optAlways"},        {3, "0000010e", "optNeverNotEligible"}, {5, "1111111e", "optAlways"},
        {4, "0100000e", "optNeverEligible"}, {0, "1111111d", "optAlways"},           {6, "1111111d", "optNormal"},
    };
    // Day 6 has no row, so it shows Normal with the boxes ticked and disabled.
    for (const auto& c : cases) {
        select(0, 0, c.day);
        EXPECT_EQ(boxes(), c.boxes) << c.day;
        EXPECT_TRUE(in<QRadioButton>(w, c.option)->isChecked()) << c.day;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM AlwaysOrNeverAssign"), 5);  // showing stores nothing
}

TEST_F(frmAlwaysNeverAssign, RuleSearchWalksTheRulesAndStartsAgainWhenComplete) {
    seed();
    ASSERT_TRUE(openRules());
    select(1, 0, 2);
    // No rule at all: the selection stays and the search is complete at once.
    QTest::mouseClick(w->cmdFindNotNormal, Qt::LeftButton);
    EXPECT_EQ(w->lblstatus->text(), "Search complete");
    EXPECT_EQ(w->cmdFindNotNormal->text(), "Find First Non Normal");
    EXPECT_EQ(w->cboPeople->currentIndex(), 1);

    rule(2, 2, 3, 2, "Second ");  // Adams, Night, TUESDAYs
    rule(3, 2, 7, 1, kAllWords);  // Cole, Night, SATURDAYs: the last cell
    // The first hit is Adams, Night, TUESDAYs, reached before Cole's rule, which is later in the
    // person list.
    QTest::mouseClick(w->cmdFindNotNormal, Qt::LeftButton);
    EXPECT_EQ(w->lblstatus->text(), "Partial search accomplished");
    EXPECT_EQ(w->cmdFindNotNormal->text(), "Find Next Non Normal");
    EXPECT_EQ(w->cboPeople->currentIndex(), 0);
    EXPECT_EQ(w->cboCallType->currentIndex(), 1);
    EXPECT_EQ(w->cboDay->currentIndex(), 3);
    EXPECT_TRUE(w->optNeverEligible->isChecked());
    EXPECT_EQ(boxes(), "0100000e");

    // Choosing another rule does not move the search; the hit in the last cell completes it.
    select(1, 0, 0);
    // The search goes on from its last hit, not from the new selection; Cole, Night, SATURDAYs is
    // the last cell, so the search completes.
    QTest::mouseClick(w->cmdFindNotNormal, Qt::LeftButton);
    EXPECT_EQ(w->cboPeople->currentIndex(), 2);
    EXPECT_EQ(w->cboDay->currentIndex(), 7);
    EXPECT_TRUE(w->optAlways->isChecked());
    EXPECT_EQ(w->lblstatus->text(), "Search complete");
    EXPECT_EQ(w->cmdFindNotNormal->text(), "Find First Non Normal");

    // After completion the next click starts over and finds the first hit again; searching stores
    // no rows.
    QTest::mouseClick(w->cmdFindNotNormal, Qt::LeftButton);
    EXPECT_EQ(w->cboPeople->currentIndex(), 0);
    EXPECT_EQ(w->cboDay->currentIndex(), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AlwaysOrNeverAssign"), 2);
}

TEST_F(frmAlwaysNeverAssign, PairKindsReadInBothOrdersAndChangeWithoutAQuestion) {
    seed();
    pair("NotSameNight", 1, 2);  // Baker, Adams
    ASSERT_TRUE(openRules());
    // Stored as Baker then Adams, the pair is still found when the lists hold Adams then Baker.
    selectPair(0, 1);  // Adams, Baker
    EXPECT_TRUE(w->optNotTogether->isEnabled());
    EXPECT_EQ(kindShown(), 1);
    // The same person in both lists disables the kinds but leaves the shown kind as it was.
    selectPair(1, 1);
    EXPECT_FALSE(w->optNotTogether->isEnabled());
    EXPECT_EQ(kindShown(), 1);  // left as it was
    selectPair(1, 0);
    EXPECT_EQ(kindShown(), 1);

    // With the pair in both tables, the kind shown is not together (2).
    pair("NotSameDayOrNight", 2, 1);  // both tables: the same day or night wins
    selectPair(0, 1);
    EXPECT_EQ(kindShown(), 2);
    // Choosing a kind keeps the pair in that kind's table only; the new row follows list order,
    // Adams (2) then Baker (1).
    w->optMayNotAssignSameNight->click();
    EXPECT_EQ(pairs(), "night:1|2\nday:");
    w->optNotTogether->click();
    EXPECT_EQ(pairs(), "night:day:2|1\n");
    w->optMayAssignTogether->click();
    EXPECT_EQ(pairs(), "night:day:");
    EXPECT_TRUE(questions.shown().empty());
}

// Person 1 (Adams, 2), person 2 (Baker, 1), Cole (3) and Dunn (4, inactive) as earlier partners.
TEST_F(frmAlwaysNeverAssign, PartnerQuestionNamesTheOldPartnersAndYesReplacesThem) {
    // before holds the NotSameDayOrNight rows written before the window opens; a null question
    // leaves the text unchecked; after and kindAfter are the tables and the kind shown once the
    // answer is given.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> before;
        Questions::Answer answer;
        const char* question;
        const char* after;
        int kindAfter;
    };
    const Case cases[] = {
        {"person 1 has a partner, No",
         {{3, 2}},
         Questions::No,
         "Adams and Cole aleady can't be assigned together.  Only one such association can be computed per person.  "
         "Do you wish to remove the previous association?",
         "night:day:3|2\n",
         0},
        {"person 1 has a partner, Yes", {{3, 2}}, Questions::Yes, nullptr, "night:day:2|1\n", 2},
        {"person 2 has one, inactive",
         {{1, 4}},
         Questions::Yes,
         "Baker and Dunn aleady can't be assigned together.  Only one such association can be computed per person.  "
         "Do you wish to remove the previous association?",
         "night:day:2|1\n",
         2},
        {"both have one",
         {{1, 3}, {2, 4}},
         Questions::Yes,
         "Adams and Dunn aleady can't be assigned together.  Baker and Cole aleady can't be assigned together.  "
         "Only one such association can be computed per person.  Do you wish to remove the previous associations?",
         "night:day:2|1\n",
         2},
        {"both have one, No", {{1, 3}, {2, 4}}, Questions::No, nullptr, "night:day:1|3\n2|4\n", 0},
        {"a partner unknown to the people table",
         {{99, 2}},
         Questions::Yes,
         "Adams and 99 aleady can't be assigned together.  Only one such association can be computed per person.  "
         "Do you wish to remove the previous association?",
         "night:day:2|1\n",
         2},
    };
    seed();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an emptied table and a freshly opened window, so the window reads
        // the case's rows.
        ASSERT_TRUE(ExecSql(db(), "DELETE FROM NotSameDayOrNight"));
        for (auto [a, b] : c.before) pair("NotSameDayOrNight", a, b);
        questions.clear();
        ASSERT_TRUE(openRules());
        selectPair(0, 1);
        // Set before the click, because the question is asked during it.
        questions.setNextAnswer(c.answer);
        w->optNotTogether->click();
        ASSERT_EQ(questions.shown().size(), 1u);
        EXPECT_EQ(questions.shown()[0].title, "Veltrano");
        EXPECT_EQ(questions.shown()[0].buttons, Questions::YesNo);
        if (c.question) {
            EXPECT_EQ(questions.shown()[0].text, c.question);
        }
        EXPECT_EQ(pairs(), c.after);
        EXPECT_EQ(kindShown(), c.kindAfter);
        // OK closes the window, so the next case opens a fresh one.
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        settle();
    }
}

TEST_F(frmAlwaysNeverAssign, PairSearchTexts) {
    seed();
    ASSERT_TRUE(openRules());
    // The pair search goes by list positions, Adams with Baker before Baker with Cole, whichever
    // table holds the pair.
    pair("NotSameNight", 1, 2);       // positions 1 and 2
    pair("NotSameDayOrNight", 3, 1);  // positions 2 and 3: the last pair
    QTest::mouseClick(w->cmdFindNotTogether, Qt::LeftButton);
    EXPECT_EQ(w->lblstatus->text(), "Partial search accomplished");
    EXPECT_EQ(w->cmdFindNotTogether->text(), "Find next may not assign together");
    EXPECT_EQ(w->cboNotSamePeople1->currentIndex(), 0);
    EXPECT_EQ(w->cboNotSamePeople2->currentIndex(), 1);
    EXPECT_EQ(kindShown(), 1);
    EXPECT_TRUE(w->optNotTogether->isEnabled());
    QTest::mouseClick(w->cmdFindNotTogether, Qt::LeftButton);
    EXPECT_EQ(w->cboNotSamePeople1->currentIndex(), 1);
    EXPECT_EQ(w->cboNotSamePeople2->currentIndex(), 2);
    EXPECT_EQ(kindShown(), 2);
    EXPECT_EQ(w->lblstatus->text(), "Search Complete");
    EXPECT_EQ(w->cmdFindNotTogether->text(), "Find first may not assign together");
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_EQ(pairs(), "night:1|2\nday:3|1\n");
}

TEST_F(frmAlwaysNeverAssign, ARefusedStoreIsShownAndTheScreenKept) {
    seed();
    // The trigger makes every insert into this table fail with the text "refused".
    ASSERT_TRUE(ExecSql(db(),
                        "CREATE TRIGGER refuse BEFORE INSERT ON AlwaysOrNeverAssign "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ASSERT_TRUE(openRules());
    select(0, 0, 2);
    w->optAlways->click();
    // Nothing is stored and the database's text is shown, yet the screen keeps the option and
    // boxes as chosen.
    EXPECT_EQ(rules(), "");
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_NE(questions.shown()[0].text.find("refused"), std::string::npos);
    EXPECT_TRUE(w->optAlways->isChecked());
    EXPECT_EQ(boxes(), "1111111e");
}

TEST_F(frmAlwaysNeverAssign, ARefusedPartnerReplacementKeepsTheOldPartner) {
    seed();
    // Adams already has Cole, so choosing not-together first asks about replacing him.
    pair("NotSameDayOrNight", 3, 2);  // Cole and Adams
    ASSERT_TRUE(ExecSql(db(),
                        "CREATE TRIGGER refuse BEFORE INSERT ON NotSameDayOrNight "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ASSERT_TRUE(openRules());
    selectPair(0, 1);
    questions.setNextAnswer(Questions::Yes);
    w->optNotTogether->click();
    // The old pair was removed in the same step as the new one was refused: both went back.
    EXPECT_EQ(pairs(), "night:day:3|2\n");
    // Two questions: the partner question answered Yes, then the failure carrying the database's
    // text.
    ASSERT_EQ(questions.shown().size(), 2u);
    EXPECT_NE(questions.shown()[1].text.find("refused"), std::string::npos);
    EXPECT_TRUE(w->optNotTogether->isChecked());
}

// The day list needs little room: what it does not need goes to the call type and the person,
// whose names run to 40 characters.
TEST_F(frmAlwaysNeverAssign, TheCallTypeBoxTakesTheRoomTheDayListDoesNotNeed) {
    // A short person name and a call type name of 40 characters.
    ASSERT_TRUE(InsertPerson(db(), {.id = 1, .name = "李小龍"}));
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Abcdefghij Klmnopqrst Uvwxyzabcd Efghijkl"}));
    ASSERT_TRUE(openRules());
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isVisible(); }));
    // The call type list is more than 40 pixels wider than the day list, which still gets at least
    // its minimum width.
    EXPECT_GT(w->cboCallType->width(), w->cboDay->width() + 40);
    EXPECT_GE(w->cboDay->width(), w->cboDay->minimumSizeHint().width());
    // One under another, the two lists of long names take the whole column alike.
    EXPECT_EQ(w->cboCallType->width(), w->cboPeople->width());
}

}  // namespace
}  // namespace veltrano::test
