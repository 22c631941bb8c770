// The statistics window driven as the scheduler drives it: sorting, the lists of the basis, the
// month choosers, placing and scrolling the rows, and printing.

#include <QCheckBox>
#include <QFontMetrics>
#include <QPushButton>

#include "screens/schedule/StatsWindowFixture.h"
#include "screens/widgets/RowLayout.h"
#include "support/BoxColumns.h"

namespace veltrano::test {
namespace {

// Extends the statistics fixture with one seeding helper. Each test seeds rows first, then calls
// openStats, then drives the window's controls by their object names and reads back names(),
// table() and text().
class frmShowStatsTest : public StatsWindowTest {
protected:
    // One night call; people named by `names` with PersonIDs from 1, each with `taken` Sundays
    // out of 10.
    void people(const std::vector<std::pair<std::string, double>>& rows) {
        // A failing ASSERT here returns only from this helper, not from the test. The caller goes
        // on, and its later checks then fail as well.
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT"}));
        // Pre-incremented, so IDs follow the order given. For example, {"Cole", "Able", "Baker"}
        // gives Cole 1, Able 2, Baker 3, which the ID sort below relies on.
        int id = 0;
        for (const auto& [name, taken] : rows) {
            ++id;
            ASSERT_TRUE(InsertPerson(db(), {.id = id, .name = name}));
            ASSERT_TRUE(InsertPersonCallType(db(), {.ctid = 1, .personId = id}));
            // Call type 1 for this person, `taken` of 10. For Able's 5 this gives the table
            // figures 5, 10 and 0.50000.
            sundays(id, 1, taken, 10);
        }
    }
};

// Dean is inactive, so he is left out until optAll is pressed. The two valid calls set the
// cumulative range. The 2010 call, stored with dataValid 2, stays out of that range but still tops
// the year list and sets the month.
TEST_F(frmShowStatsTest, OpensOnTheStoredCumulativeFiguresOfTheActivePeopleByName) {
    people({{"Cole", 2}, {"Able", 5}, {"Baker", 1}});
    ASSERT_TRUE(InsertPerson(db(), {.id = 4, .name = "Dean", .active = 0}));
    ASSERT_TRUE(InsertCall(db(), {.date = Ymd{2008, 1, 1}, .ctid = 1, .personId = 1}));
    ASSERT_TRUE(InsertCall(db(), {.date = Ymd{2009, 11, 30}, .ctid = 1, .personId = 1}));
    ASSERT_TRUE(InsertCall(db(), {.date = Ymd{2010, 2, 5}, .ctid = 1, .personId = 1, .dataValid = 2}));
    openStats();
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->windowTitle(), "Show Statistics");
    EXPECT_EQ(stats->sStatsDateRange, "1/1/2008 - 11/30/2009");
    EXPECT_EQ(text("lblOldEra"), "Cumulative statistics 1/1/2008 - 11/30/2009");
    EXPECT_EQ(text("lblGroupCallTypes"), "Includes call types - NIGHT");
    EXPECT_EQ(names(), (std::vector<std::string>{"Able", "Baker", "Cole"}));
    // The columns are name, PersonID, taken, out of, and the ratio to five decimals. Able was
    // seeded second, so his ID is 2, and 5 / 10 = 0.50000.
    EXPECT_EQ(table()[0], (std::array<std::string, 5>{"Able", "2", "5", "10", "0.50000"}));
    EXPECT_TRUE(ctl("cmdToggleNew")->isHidden());
    // Without groups the basis is fixed to call types; every type is offered.
    EXPECT_FALSE(ctl("optGroups")->isEnabled());
    EXPECT_FALSE(ctl("optCallTypes")->isEnabled());
    // The all-night-call entry plus NIGHT, the same shape as the call-type list checked in the
    // groups test.
    EXPECT_EQ(ctl<QComboBox>("cboCallType")->count(), 2);
    // The year list runs from the last stored date down to the first, on the last month.
    EXPECT_EQ(ctl<QComboBox>("cboYear")->itemText(0), "2010");
    // 2010, 2009 and 2008.
    EXPECT_EQ(ctl<QComboBox>("cboYear")->count(), 3);
    EXPECT_EQ(ctl<QComboBox>("cboMonth")->currentText(), "FEBRUARY");
    // In the cumulative view the month chooser stays hidden until optMonth is pressed.
    EXPECT_TRUE(ctl("cboMonth")->isHidden());
    std::vector<std::string> days;
    // Box 0 is holidays, then Sunday through Saturday. Every box starts ticked.
    for (int i = 0; i <= 7; ++i) {
        auto* box = ctl<QCheckBox>(QString("chkDay(%1)").arg(i));
        EXPECT_TRUE(box->isChecked());
        days.push_back(box->text().toStdString());
    }
    EXPECT_EQ(days, (std::vector<std::string>{"Holidays", "Sundays", "Mondays", "Tuesdays", "Wednesdays", "Thursdays",
                                              "Fridays", "Saturdays"}));
    // Listing all people adds inactive Dean, still sorted by name.
    press("optAll");
    EXPECT_EQ(names(), (std::vector<std::string>{"Able", "Baker", "Cole", "Dean"}));
}

// The window opens sorted by name, ascending. Trace: name → D, name → A, name → D. Taken then
// keeps D, giving 5, 2, 1, which is Able, Cole, Baker. The ratios 0.5, 0.2, 0.1 keep that order.
// ID keeps D, giving 3, 2, 1, which is Baker, Able, Cole.
TEST_F(frmShowStatsTest, AHeadClickedAgainReversesAndAnotherHeadKeepsTheDirection) {
    people({{"Cole", 2}, {"Able", 5}, {"Baker", 1}});
    openStats();
    press("cmdName");
    EXPECT_EQ(names(), (std::vector<std::string>{"Cole", "Baker", "Able"}));
    press("cmdName");
    EXPECT_EQ(names(), (std::vector<std::string>{"Able", "Baker", "Cole"}));
    press("cmdName");
    press("cmdTaken");  // descending stays
    EXPECT_EQ(names(), (std::vector<std::string>{"Able", "Cole", "Baker"}));
    EXPECT_EQ(stats->choices.sSortOrder, 'D');
    press("cmdTOverE");
    EXPECT_EQ(names(), (std::vector<std::string>{"Able", "Cole", "Baker"}));
    press("cmdID");
    EXPECT_EQ(names(), (std::vector<std::string>{"Baker", "Able", "Cole"}));
}

// Able takes only CLINIC of group 2, so group 1, shown first, yields no rows. Group labels carry
// two spaces after "Group". CLINIC has night = 0 yet is still listed by type.
TEST_F(frmShowStatsTest, GroupsAndCallTypesRefillTheList) {
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT", .group = 1}));
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "WEEKEND", .group = 1}));
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 3, .name = "CLINIC", .night = 0, .group = 2}));
    ASSERT_TRUE(InsertPerson(db(), {.id = 1, .name = "Able"}));
    ASSERT_TRUE(InsertPersonCallType(db(), {.ctid = 3, .personId = 1}));
    // Set before openStats, so the window opens with the groups basis chosen.
    store.generalSettings.nEqualizeByGroups = 1;
    openStats();
    // Reads the combo afresh on each call, so it sees each refill.
    auto list = [this] {
        std::vector<std::string> out;
        auto* c = ctl<QComboBox>("cboCallType");
        for (int i = 0; i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
        return out;
    };
    EXPECT_TRUE(ctl<QRadioButton>("optGroups")->isChecked());
    EXPECT_EQ(list(), (std::vector<std::string>{"Group  1 - NIGHT, WEEKEND", "Group  2 - CLINIC"}));
    EXPECT_EQ(stats->nStatRowCount, 0);  // Able takes no type of group 1, which is active
    EXPECT_EQ(text("lblGroupCallTypes"), "No data");
    // Index 1 is group 2, the only group Able takes.
    select("cboCallType", 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Able"}));
    EXPECT_EQ(text("lblGroupCallTypes"), "Group  2  call/work types - CLINIC");
    // Switching basis refills the list and puts the choice back on index 0.
    press("optCallTypes");
    EXPECT_EQ(list(), (std::vector<std::string>{"All Night Call", "NIGHT", "WEEKEND", "CLINIC"}));
    EXPECT_EQ(ctl<QComboBox>("cboCallType")->currentIndex(), 0);
    EXPECT_EQ(stats->choices.sCallTypeMode, 'I');
    // Coming back to groups also resets to the first entry, not the group chosen before.
    press("optGroups");
    EXPECT_EQ(list()[0], "Group  1 - NIGHT, WEEKEND");
    EXPECT_EQ(ctl<QComboBox>("cboCallType")->currentIndex(), 0);
}

// Month view: the chooser shows, the cumulative label empties, and figures come per month. A month
// with no stored schedule gives zero rows and a message that survives a re-sort.
TEST_F(frmShowStatsTest, MonthViewShowsItsChoosersAndLooksTheMonthUp) {
    people({{"Able", 5}});
    ASSERT_TRUE(InsertCall(db(), {.date = Ymd{2010, 2, 5}, .ctid = 1, .personId = 1}));
    // The extra arguments place these figures in February 2010: 1 taken of 4, shown as 0.25000.
    sundays(1, 1, 1, 4, 2010, 2);
    openStats();
    press("optMonth");
    EXPECT_FALSE(ctl("cboMonth")->isHidden());
    EXPECT_FALSE(ctl("cboYear")->isHidden());
    EXPECT_EQ(text("lblOldEra"), "");
    EXPECT_EQ(table()[0], (std::array<std::string, 5>{"Able", "1", "1", "4", "0.25000"}));
    // Index 2 is MARCH in the month list.
    select("cboMonth", 2);
    EXPECT_EQ(text("lblGroupCallTypes"), "No schedule exists for MARCH, 2010");
    EXPECT_EQ(stats->nStatRowCount, 0);
    // With no rows, row 1's boxes are hidden, not left showing old figures.
    EXPECT_TRUE(ctl("txtName(1)")->isHidden());
    press("cmdTaken");  // looked up again: the message stays
    EXPECT_EQ(text("lblGroupCallTypes"), "No schedule exists for MARCH, 2010");
    // Back to cumulative, the month chooser hides and Able's row returns.
    press("optCumulative");
    EXPECT_TRUE(ctl("cboMonth")->isHidden());
    EXPECT_EQ(stats->nStatRowCount, 1);
}

// 40 rows against nRowsVisible slots. The scroll maximum is 40 - r + 2; for r = 20 that is 22. At
// scroll value v, rows v through v + r - 1 show, each at the top StatRowTop gives.
TEST_F(frmShowStatsTest, OnlyTheRowsInViewAreShownWhereTheGapScalePutsThem) {
    std::vector<std::pair<std::string, double>> many;
    // Names P101 to P140 all start with "P1", which the print count below matches. Taken runs 0 to
    // 6.
    for (int i = 1; i <= 40; ++i) many.push_back({"P" + std::to_string(100 + i), i % 7});
    people(many);
    openStats();
    ASSERT_EQ(stats->nStatRowCount, 40);
    auto* bar = ctl<QScrollBar>("VScroll1");
    const int r = stats->nRowsVisible;
    ASSERT_GT(r, 3);
    ASSERT_LT(r, 40);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->maximum(), 40 - r + 2);
    auto check = [&](int v) {
        const int r = stats->nRowsVisible;
        for (int i = 1; i <= 40; ++i) {
            // Box arrays are indexed by row number from 1, so index i is row i.
            QWidget* box = stats->txtTaken[static_cast<std::size_t>(i)];
            const bool inView = v <= i && i <= v + r - 1;
            EXPECT_EQ(!box->isHidden(), inView) << "row " << i << " at " << v;
            if (inView) {
                // StatRowTop works in units 15 to a pixel; dividing by 15 and rounding gives the
                // pixel y the box must have.
                EXPECT_EQ(box->y(), qRound(StatRowTop(stats->nRowHeight, stats->dRowGapScale, i, v) / 15.0)) << i;
            }
        }
    };
    EXPECT_EQ(stats->dRowGapScale, 1.0);
    check(1);
    // Moving the bar re-places rows, so rows 5 through 4 + r show.
    bar->setValue(5);
    check(5);
    // The printout holds every row, also those scrolled out of view.
    press("cmdPrint");
    // Counts printed texts starting with "P1" (rfind at 0 is a prefix test), which here are
    // exactly the 40 names.
    int printed = 0;
    for (const auto& e : printer.trace())
        if (e.op == PrinterOp::Print && e.text.rfind("P1", 0) == 0) ++printed;
    EXPECT_EQ(printed, 40);

    // Twice the design height packs the rows closer: f = 0.0625.
    stats->resize(stats->width(), 2 * 10830 / 15);
    // Lets the resize event run so the window recomputes dRowGapScale and re-places the rows.
    QApplication::processEvents();
    ASSERT_EQ(stats->height(), 2 * 10830 / 15);
    EXPECT_DOUBLE_EQ(stats->dRowGapScale, 0.0625);
    // If all 40 rows now fit, the bar hides and rows are checked from 1.
    check(bar->isHidden() ? 1 : bar->value());
    // All rows fitting hides the bar and shows every row from the first.
    ASSERT_TRUE(ExecSql(db(), "UPDATE PeopleData SET PActive = 0 WHERE PersonID > 5"));
    press("optAll");
    press("optActive");
    ASSERT_EQ(stats->nStatRowCount, 5);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->value(), 1);
    // Rows 6 to 40 stay hidden even though their boxes still exist.
    for (int i = 1; i <= 40; ++i) EXPECT_EQ(!stats->txtName[static_cast<std::size_t>(i)]->isHidden(), i <= 5) << i;
}

// The printout follows the on-screen sort, heading first and date line last. A failure while
// setting the printer font shows one question with the error text and ends no further document.
TEST_F(frmShowStatsTest, PrintsTheTableInItsOrderAndAProbeFailurePrintsNothing) {
    people({{"Cole", 2}, {"Able", 5}, {"Baker", 1}});
    openStats();
    // One press after opening gives descending, so Cole, Baker, Able.
    press("cmdName");  // descending
    press("cmdPrint");
    std::vector<std::string> texts;
    for (const auto& e : printer.trace())
        if (e.op == PrinterOp::Print && !e.text.empty()) texts.push_back(e.text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "GROUP NAME Call/Work Type Statistics");
    // Index of the first print with exactly that text; a text never printed gives the list's size.
    const auto at = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
    EXPECT_LT(at("Cole"), at("Baker"));
    EXPECT_LT(at("Baker"), at("Able"));
    EXPECT_EQ(texts.back(), "Statistics 3/15/2010");
    EXPECT_EQ(printer.documentsEnded(), 1);
    EXPECT_TRUE(questions.shown().empty());

    // Armed before the second press, so only the second print fails.
    printer.failOn(PrinterOp::FontName, Error{482, "no printer"});
    press("cmdPrint");
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text, "Printer Error 'no printer'");
    // Still 1: the failed print finished no second document.
    EXPECT_EQ(printer.documentsEnded(), 1);
}

// A 40-character name gets the room between the last head and the scroll bar, and where it still
// does not fit its box ends after its last whole character: no letter is cut through.
TEST_F(frmShowStatsTest, ALongNameUsesTheRoomAndIsCutBetweenLetters) {
    // Exactly 40 characters.
    const QString longName = "Abcdefghij Klmnopqrst Uvwxyzabcd Efghijkl";
    // A short name and a CJK name share the table, so both the cut path and the whole-name skip
    // are used.
    people({{longName.toStdString(), 2}, {"李小龍", 5}, {"Jo", 1}});
    openStats();
    ASSERT_TRUE(stats);
    // Geometry and font metrics are only settled once the window is shown and laid out.
    stats->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stats->isVisible(); }));
    // The frame's width against its design width of 9015 in fine units. For example, a 601-pixel
    // frame gives 601 × 15 / 9015 = 1.0.
    const double sx = stats->fraStat->width() * 15.0 / 9015;
    // The name head's design width is 2415, which is 161 pixels at sx = 1. It must exceed that by
    // more than 10.
    EXPECT_GT(stats->cmdName->width(), 2415 * sx / 15 + 10);  // wider than designed
    for (int k = 1; k <= stats->nStatRowCount; ++k) {
        QLineEdit* name = stats->txtName[static_cast<std::size_t>(k)];
        QLineEdit* id = stats->txtID[static_cast<std::size_t>(k)];
        SCOPED_TRACE(name->text().toStdString());
        EXPECT_LT(name->geometry().right(), id->x());                // the figures moved right with it
        // At sx = 1 the ID box sits 8 pixels right of its head, give or take 1.
        EXPECT_NEAR(id->x() - stats->cmdID->x(), 120 * sx / 15, 1);  // ID box and head keep their places
        const QFontMetrics metrics(name->font());
        // Two pixels under the box width are taken as the room the text may fill.
        const int shown = name->width() - 2;
        // A name whose advance plus 5 fits the box is shown whole and has nothing to check.
        if (metrics.horizontalAdvance(name->text()) + 5 <= name->width()) continue;  // the whole name
        int fits = 0;
        while (fits < name->text().size() && metrics.horizontalAdvance(name->text().left(fits + 1)) <= shown) ++fits;
        EXPECT_GT(fits, 24);  // more than the designed width held
        // The box is sized so that the last whole character ends exactly at the edge of that room.
        EXPECT_EQ(metrics.horizontalAdvance(name->text().left(fits)), shown);
    }
    // By name the long "Abc…" name sorts before "Jo" and the CJK name, so it is row 0 of the
    // table.
    EXPECT_EQ(names()[0], longName.toStdString());  // the table keeps the whole name
}

// A right-to-left name starts at the left of its box, where every other name starts, not at the
// right beside the ID column.
TEST_F(frmShowStatsTest, RightToLeftNamesStartAtTheLeftOfTheirBoxes) {
    // Latin, Hebrew, Arabic, and a name mixing Latin with Hebrew.
    people({{"Adams", 2}, {"שרה לוי", 5}, {"محمد علي", 1}, {"Dr. שרה כהן", 3}});
    openStats();
    ASSERT_TRUE(stats);
    stats->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stats->isVisible(); }));
    ASSERT_EQ(stats->nStatRowCount, 4);
    // -1 until "Adams" is found; the ASSERT below stops the test if it never is.
    int latin = -1;
    for (int k = 1; k <= 4; ++k)
        if (stats->txtName[static_cast<std::size_t>(k)]->text() == "Adams")
            latin = LeftmostInk(stats->txtName[static_cast<std::size_t>(k)]);
    ASSERT_GE(latin, 0);
    for (int k = 1; k <= 4; ++k) {
        QLineEdit* name = stats->txtName[static_cast<std::size_t>(k)];
        SCOPED_TRACE(name->text().toStdString());
        // Every name's first ink may lie at most 3 pixels right of the Latin name's.
        EXPECT_LE(LeftmostInk(name), latin + 3);
    }
}

}  // namespace
}  // namespace veltrano::test
