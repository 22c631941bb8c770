/*
 * Drives the day-and-night compatibility window through the call type editor, checking what the
 * window lists and what it writes to CompatibleCallTypes. The fixture seeds six call types with
 * day and night mode on. Each test opens the window through openCompat and changes ticks with
 * night() and chooseDay(). It then closes the window, activates another window or forces a
 * database error, and reads rows back through pair() and count(). While open, the window keeps one
 * set of night ticks per day type. Saving writes a full day-by-night grid of rows, and a refused
 * insert leaves no rows and keeps the window open.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "screens/setup/RuleWindowFixture.h"
#include "screens/setup/frmCompatibleCallTypes.h"

namespace veltrano::test {
namespace {

class frmCompatibleCallTypes : public RuleWindowTest {
protected:
    // Day work 1 and 3, night calls 2 and 4 (a long name), a night subset 5, an inactive day type 6.
    void SetUp() override {
        // Turns on day and night mode; types inserted here without .night = 0 count as night
        // calls.
        store.generalSettings.nDayAndNight = 1;
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Clinic", .night = 0}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "Night"}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 3, .name = "Surgery", .night = 0}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 4, .name = "Late night call at the main hospital campus"}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 5, .name = "Sub", .subset = 1}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 6, .name = "Retired", .active = 0, .night = 0}));
    }
    // The call type editor's "Set day and night compatibility" button.
    veltrano::frmCompatibleCallTypes* openCompat() {
        open();
        EXPECT_FALSE(control<QPushButton>("cmdCompatibleCallTypes")->isHidden());
        // The window is opened by clicking the editor's button rather than by name, so the
        // editor's own handling of that click is exercised too.
        click("cmdCompatibleCallTypes");
        w = host.loaded<veltrano::frmCompatibleCallTypes>("frmCompatibleCallTypes");
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a helper that
        // returns a pointer; callers check the result with ASSERT_TRUE.
        EXPECT_TRUE(w);
        return w;
    }
    // Night boxes are found by indexed object name, which is the position in the night list and
    // not the call type identifier: night(1) is type 4.
    QCheckBox* night(int i) { return in<QCheckBox>(w, QString("chkANightCall(%1)").arg(i)); }
    void chooseDay(int i) {
        w->cboADayCall->setCurrentIndex(i);
        // In Qt, setCurrentIndex alone does not emit activated, which fires only on a user's
        // choice, so the signal is emitted by hand to run the window's day-change handler.
        emit w->cboADayCall->activated(i);
    }
    // Reads the COMPATIBLE column of one day/night row as text; pair(1, 2) is Clinic against
    // Night.
    std::string pair(int d, int n) {
        return text("SELECT COMPATIBLE FROM CompatibleCallTypes WHERE DAYCTID = " + std::to_string(d) +
                    " AND NIGHTCTID = " + std::to_string(n));
    }

    veltrano::frmCompatibleCallTypes* w = nullptr;
};

TEST_F(frmCompatibleCallTypes, PairsWithoutARowShowCompatibleAndCloseWritesNByNRows) {
    ASSERT_TRUE(openCompat());
    EXPECT_EQ(w->windowTitle(), "COMPATIBLE CALL TYPES");
    // Subset and inactive types are in neither list; a long night name is cut to 30 characters.
    ASSERT_EQ(w->cboADayCall->count(), 2);
    EXPECT_EQ(w->cboADayCall->itemText(0), "Clinic");
    EXPECT_EQ(w->cboADayCall->itemText(1), "Surgery");
    ASSERT_EQ(w->chkANightCall.size(), 2u);
    EXPECT_EQ(night(0)->text(), "Night");
    EXPECT_TRUE(QString("Late night call at the main hospital campus").left(30).startsWith(night(1)->text()));
    EXPECT_TRUE(night(0)->isChecked());
    EXPECT_TRUE(night(1)->isChecked());

    QTest::mouseClick(w->cmdClose, Qt::LeftButton);
    settle();
    EXPECT_FALSE(host.widget("frmCompatibleCallTypes"));
    // Six seeded types give 6 × 6 = 36 rows: every identifier is paired with every identifier,
    // including itself and the subset and inactive types that were never listed.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CompatibleCallTypes"), 36);
    // rowid order shows the day identifier as the outer loop and the night identifier as the inner
    // one.
    EXPECT_EQ(rows("SELECT DAYCTID, NIGHTCTID FROM CompatibleCallTypes ORDER BY rowid LIMIT 3"), "1|1\n1|2\n1|3\n");
    // Day and night pairs are compatible, two types of the same kind never; the subset and the
    // inactive type are written as loaded.
    EXPECT_EQ(pair(1, 2), "1");
    EXPECT_EQ(pair(1, 3), "0");
    EXPECT_EQ(pair(2, 4), "0");
    EXPECT_EQ(pair(1, 5), "1");
    EXPECT_EQ(pair(6, 2), "1");
    EXPECT_EQ(pair(6, 1), "0");
}

// A night name keeps its first 30 letters, each whole: an emoji across the cut stays whole.
TEST_F(frmCompatibleCallTypes, ANightNameKeepsItsFirstThirtyWholeLetters) {
    // The cut at 30 letters falls inside the emoji sequence; the expected text keeps that sequence
    // whole and drops only " team".
    const QString thirty = "N" + QString(28, 'i') + QString::fromUtf8("👍🏽");  // 31 units
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 7, .name = (thirty + " team").toStdString()}));
    ASSERT_TRUE(openCompat());
    // Type 7 is inserted without .night = 0, so it joins the night list as the third box.
    ASSERT_EQ(w->chkANightCall.size(), 3u);
    EXPECT_EQ(night(2)->text().toStdString(), thirty.toStdString());
}

TEST_F(frmCompatibleCallTypes, AnUntickedPairStaysUntickedWhenItsDayTypeIsChosenAgain) {
    ASSERT_TRUE(openCompat());
    // Unticks Clinic against type 4, the second night box.
    night(1)->click();
    // Switching the day type keeps Clinic's untick in memory and loads Surgery's marks, all still
    // ticked.
    chooseDay(1);
    EXPECT_TRUE(night(1)->isChecked());  // Surgery's own marks
    night(0)->click();
    // Back on Clinic, the earlier untick shows again instead of a freshly loaded tick.
    chooseDay(0);
    EXPECT_TRUE(night(0)->isChecked());
    EXPECT_FALSE(night(1)->isChecked());
    QTest::mouseClick(w->cmdClose, Qt::LeftButton);
    // Close writes the marks kept for every day type, not only the one showing, so Surgery's
    // untick against Night is stored as 0.
    EXPECT_EQ(pair(1, 4), "0");
    EXPECT_EQ(pair(1, 2), "1");
    EXPECT_EQ(pair(3, 2), "0");
    EXPECT_EQ(pair(3, 4), "1");

    // The stored marks come back at the next opening.
    settle();
    // Reopening starts on Clinic, the first day entry, so its stored untick for type 4 shows.
    ASSERT_TRUE(openCompat());
    EXPECT_TRUE(night(0)->isChecked());
    EXPECT_FALSE(night(1)->isChecked());
}

TEST_F(frmCompatibleCallTypes, AnotherWindowBecomingActiveSavesAndTheWindowStays) {
    ASSERT_TRUE(openCompat());
    activate(w);
    chooseDay(1);
    night(0)->click();
    // Activating the editor window moves activation away from the compatibility window, and that
    // change is what triggers the save.
    activate(win);
    settle();
    ASSERT_TRUE(host.widget("frmCompatibleCallTypes"));
    // The save on deactivation writes the full 36-row grid even though the window stays open.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CompatibleCallTypes"), 36);
    EXPECT_EQ(pair(3, 2), "0");
    // Back in the window: the same day type with its marks.
    activate(w);
    // The window keeps its chosen day type and its in-memory marks across the save.
    EXPECT_EQ(w->cboADayCall->currentIndex(), 1);
    EXPECT_FALSE(night(0)->isChecked());
}

TEST_F(frmCompatibleCallTypes, WithoutDayWorkTypesNothingIsSaved) {
    // CWCall = 1 makes every type night work, so no day entry remains.
    ASSERT_TRUE(ExecSql(db(), "UPDATE CallTypeData SET CWCall = 1"));
    ASSERT_TRUE(openCompat());
    EXPECT_EQ(w->cboADayCall->count(), 0);
    // Four night boxes, for types 1 to 4; the subset and inactive types stay out.
    EXPECT_EQ(w->chkANightCall.size(), 4u);
    QTest::mouseClick(w->cmdClose, Qt::LeftButton);
    settle();
    EXPECT_FALSE(host.widget("frmCompatibleCallTypes"));
    // With no day type, closing writes no rows at all, not even the grid for the unlisted types.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CompatibleCallTypes"), 0);
}

TEST_F(frmCompatibleCallTypes, ARefusedSaveIsShownAndTheWindowStays) {
    // The trigger aborts only rows whose day type is 6, which come last in grid order, so a count
    // of 0 afterwards shows the rows for days 1 to 5 were undone as well.
    ASSERT_TRUE(ExecSql(db(),
                        "CREATE TRIGGER refuse BEFORE INSERT ON CompatibleCallTypes WHEN NEW.DAYCTID = 6 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ASSERT_TRUE(openCompat());
    night(0)->click();
    QTest::mouseClick(w->cmdClose, Qt::LeftButton);
    settle();
    ASSERT_TRUE(host.widget("frmCompatibleCallTypes"));
    // The tick change survives the failed save: Clinic against Night stays unticked.
    EXPECT_FALSE(night(0)->isChecked());
    EXPECT_EQ(count("SELECT COUNT(*) FROM CompatibleCallTypes"), 0);
    // Exactly one message is shown, and it carries the database's abort text.
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_NE(questions.shown()[0].text.find("refused"), std::string::npos);
}

}  // namespace
}  // namespace veltrano::test
