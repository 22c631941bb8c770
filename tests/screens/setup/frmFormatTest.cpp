/*
 * Checks the calendar format window through the SetupWindowTest fixture: each case seeds call
 * types and CalendarFormat rows, opens the window, types into its indexed boxes or presses its
 * buttons, then reads back the stored rows and the in-memory settings. The pure helpers
 * FormatBoxNumber, MarkLineNumber and FontSizePosition are checked directly first. Rows 0 and 1
 * are the vacation and request-no-call mark rows, and call types take rows from index 2. Stored
 * format rows are matched to those rows by CTID.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <vector>

#include "screens/setup/CalendarFormatNumbers.h"
#include "screens/setup/SetupWindowFixture.h"
#include "screens/setup/frmFormat.h"

namespace veltrano::test {
namespace {

// Suite named after the window.
class frmFormat : public SetupWindowTest {
protected:
    // Controls are found by indexed object names, so row(i), calendar(i) and line(i) all address
    // the same screen row i.
    QWidget* openFormat() { return open("frmFormat"); }
    QCheckBox* row(int i) { return control<QCheckBox>(QString("chkCallType(%1)").arg(i)); }
    QLineEdit* calendar(int i) { return control<QLineEdit>(QString("txtCalNumber(%1)").arg(i)); }
    QLineEdit* line(int i) { return control<QLineEdit>(QString("txtLineNumber(%1)").arg(i)); }
    // Selecting all and deleting before typing makes the new text replace the old rather than
    // append to it. Real key events fire the window's edit handlers, which is what makes the mark
    // lines recompute while typing.
    void typeInto(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
    // Each row is keyed by CTID. Print is inserted as a quoted text value, and the two numbers are
    // inserted as they are.
    void addFormat(int ctid, const char* print, int calendarNumber, int lineNumber) {
        ASSERT_TRUE(ExecSql(db(), "INSERT INTO CalendarFormat (CTID, \"Print\", CalendarNumber, LineNumber) VALUES (" +
                                      std::to_string(ctid) + ", '" + print + "', " + std::to_string(calendarNumber) +
                                      ", " + std::to_string(lineNumber) + ")"));
    }
    // Joins the three stored columns as Print|CalendarNumber|LineNumber, for example "Y|2|4", so a
    // single comparison checks a whole row.
    std::string format(int ctid) {
        return text("SELECT \"Print\" || '|' || CalendarNumber || '|' || LineNumber FROM CalendarFormat WHERE CTID = " +
                    std::to_string(ctid));
    }
};

TEST_F(frmFormat, NumbersOfTheBoxesAndTheMarkLines) {
    struct BoxCase {
        const char* text;
        int value;
    };
    // Halves round to the even number ("2.5" gives 2, "3.5" gives 4). Text with no number gives 0,
    // and a leading number is read past a blank and before trailing letters. Results are clamped
    // to the 16-bit signed range: "70000" gives 32767 and "1e9" also gives 32767.
    for (const BoxCase& c : {BoxCase{"2.5", 2}, BoxCase{"3.5", 4}, BoxCase{"a", 0}, BoxCase{"", 0}, BoxCase{" 7x", 7},
                             BoxCase{"70000", 32767}, BoxCase{"-70000", -32768}, BoxCase{"1e9", 32767}})
        EXPECT_EQ(FormatBoxNumber(c.text), c.value) << c.text;

    const std::vector<FormatLine> rows = {{2, 1}, {2, 3}, {2, 4}, {1, 9}, {2, -5}};
    EXPECT_EQ(MarkLineNumber(2, rows), 5);
    EXPECT_EQ(MarkLineNumber(1, rows), 10);
    EXPECT_EQ(MarkLineNumber(7, rows), 1);
    EXPECT_EQ(MarkLineNumber(2, {}), 1);
    // 32766 + 1 reaches the limit of 32767 exactly, and a calendar already at 32767 stays there
    // instead of overflowing.
    EXPECT_EQ(MarkLineNumber(3, std::vector<FormatLine>{{3, 32766}}), 32767);
    EXPECT_EQ(MarkLineNumber(3, std::vector<FormatLine>{{3, 32767}, {3, 5}}), 32767);

    // Sizes map to their list position, and a size outside a list takes the nearest end. In the
    // print list, 8 sits at position 5 and 40 falls to the last position, 11. In the screen list,
    // 0 falls to position 0.
    EXPECT_EQ(FontSizePosition(8, kPrintFontSizeFirst, kPrintFontSizeLast), 5);
    EXPECT_EQ(FontSizePosition(40, kPrintFontSizeFirst, kPrintFontSizeLast), 11);
    EXPECT_EQ(FontSizePosition(0, kScreenFontSizeFirst, kScreenFontSizeLast), 0);
}

// On an empty database only the two mark rows exist. Their line boxes are disabled because those
// values are computed, and no question is shown while the window opens.
TEST_F(frmFormat, MenuButtonOpensTheWindowWithTheTwoMarkRowsOnAnEmptyDatabase) {
    win = openFromMenu("cmdFormat", "frmFormat");
    ASSERT_TRUE(win);
    EXPECT_EQ(win->windowTitle(), "Format Calendar Output");
    EXPECT_EQ(row(0)->text().left(8), "Vacation");
    EXPECT_TRUE(row(0)->isChecked());
    EXPECT_EQ(row(1)->text(), "Request no call");
    EXPECT_EQ(calendar(0)->text(), "1");
    EXPECT_EQ(line(0)->text(), "1");
    EXPECT_FALSE(line(0)->isEnabled());
    EXPECT_FALSE(line(1)->isEnabled());
    EXPECT_EQ(win->findChild<QCheckBox*>("chkCallType(2)"), nullptr);
    EXPECT_EQ(control<QComboBox>("cboCDFontSize")->currentText(), "8");
    EXPECT_EQ(control<QComboBox>("cboSSFontSize")->currentText(), "7");
    EXPECT_TRUE(control<QCheckBox>("chkPrintCTName")->isChecked());
    EXPECT_TRUE(questions.shown().empty());
}

TEST_F(frmFormat, RowsAreMatchedByIdentifierAndANewTypeTakesTheDefaults) {
    for (int ctid : {1, 2, 3})
        ASSERT_TRUE(InsertCallType(db(), {.ctid = ctid, .name = "Type " + std::to_string(ctid)}));
    addFormat(3, "N", 2, 7);  // stored before type 1's row
    addFormat(1, "Y", 4, 2);
    openFormat();
    EXPECT_EQ(row(2)->text(), "Type 1");
    EXPECT_EQ(calendar(2)->text(), "4");
    EXPECT_EQ(line(2)->text(), "2");
    EXPECT_TRUE(row(3)->isChecked());  // type 2 has no row
    EXPECT_EQ(calendar(3)->text(), "1");
    EXPECT_EQ(line(3)->text(), "2");
    EXPECT_FALSE(row(4)->isChecked());
    EXPECT_EQ(calendar(4)->text(), "2");
    EXPECT_EQ(line(4)->text(), "7");
    click("cmdOK");
    EXPECT_FALSE(loaded("frmFormat"));
    EXPECT_EQ(format(2), "Y|1|2");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CalendarFormat"), 3);
}

// Vacation is on calendar 2, where the lines are 1, 3 and 4, so its mark line is 5. Requests are
// on calendar 9, which has no lines, so theirs is 1. Moving requests to calendar 2 gives 5. Typing
// 12 into type 3's line lifts both mark lines to 13.
TEST_F(frmFormat, MarkLinesFollowTheNumbersOnScreenAndReachMemoryOnlyAtOk) {
    for (int ctid : {1, 2, 3, 4}) ASSERT_TRUE(InsertCallType(db(), {.ctid = ctid, .name = "T"}));
    addFormat(1, "Y", 2, 1);
    addFormat(2, "Y", 2, 3);
    addFormat(3, "Y", 2, 4);
    addFormat(4, "Y", 1, 1);
    store.generalSettings.nVacationCalendar = 2;
    store.generalSettings.nRequestCalendar = 9;
    openFormat();
    EXPECT_EQ(line(0)->text(), "5");
    EXPECT_EQ(line(1)->text(), "1");
    typeInto(calendar(1), "2");
    EXPECT_EQ(line(1)->text(), "5");
    typeInto(line(4), "12");  // type 3's line
    EXPECT_EQ(line(0)->text(), "13");
    EXPECT_EQ(line(1)->text(), "13");
    EXPECT_FALSE(line(0)->isEnabled());
    // CANCEL: nothing changed in memory or stored.
    click("cmdCancel");
    EXPECT_EQ(store.generalSettings.nRequestCalendar, 9);
    EXPECT_EQ(format(3), "Y|2|4");

    openFormat();
    typeInto(calendar(1), "2");
    row(1)->click();
    // The request calendar and the unchecked print flag reach memory only at OK. They are stored
    // together in GeneralData location 8, item 3, with the number saved as a real.
    click("cmdOK");
    EXPECT_EQ(store.generalSettings.nRequestCalendar, 2);
    EXPECT_EQ(store.generalSettings.sPrintRequests, "N");
    EXPECT_EQ(text("SELECT StringData || '|' || NumericData FROM GeneralData WHERE LocationID = 8 AND ItemID = 3"),
              "N|2.0");
}

// A single type NIGHT on calendar 1 carries the mark lines for both vacation and requests. Typing
// 99999 drives every value to the ceiling of 32767.
TEST_F(frmFormat, MarkLinesStayWithinTheStoredRangeWhenATypeTakesTheLastLine) {
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT"}));
    store.generalSettings.nVacationCalendar = 1;
    store.generalSettings.nRequestCalendar = 1;
    openFormat();
    // Typed, clamped when computed, and clamped again when stored and shown at the next opening.
    for (bool reopened : {false, true}) {
        if (reopened) {
            click("cmdOK");
            EXPECT_EQ(format(1), "Y|1|32767");
            openFormat();
            EXPECT_EQ(line(2)->text(), "32767");
        } else {
            typeInto(line(2), "99999");
        }
        EXPECT_EQ(line(0)->text(), "32767") << reopened;
        EXPECT_EQ(line(1)->text(), "32767") << reopened;
    }
    // Once the type's line drops to 32766, the mark line is 32766 + 1, which is still 32767.
    typeInto(line(2), "32766");
    EXPECT_EQ(line(0)->text(), "32767");
}

// Each box is converted as in FormatBoxNumber: "2.5" is stored as 2, "x" as 0 and "99999" as
// 32767. Font list index 0 of the print list gives size 3, and index 10 of the screen list gives
// size 12.
TEST_F(frmFormat, OkStoresTheNumbersAsWholeNumbersAndTheFontSizes) {
    for (int ctid : {1, 2}) ASSERT_TRUE(InsertCallType(db(), {.ctid = ctid, .name = "T"}));
    openFormat();
    typeInto(calendar(2), "2.5");
    typeInto(line(2), "x");
    typeInto(calendar(3), "99999");
    row(3)->click();
    control<QComboBox>("cboCDFontSize")->setCurrentIndex(0);
    control<QComboBox>("cboSSFontSize")->setCurrentIndex(10);
    click("cmdOK");
    EXPECT_EQ(format(1), "Y|2|0");
    EXPECT_EQ(format(2), "N|32767|2");
    EXPECT_EQ(store.generalSettings.nPrintFontSize, 3);
    EXPECT_EQ(store.generalSettings.nScreenFontSize, 12);
    EXPECT_EQ(count("SELECT NumericData FROM GeneralData WHERE LocationID = 8 AND ItemID = 4"), 12);
}

// A group name held only in memory is not written when OK leaves chkPrintCTName untouched. After
// the box is toggled, the general options are written, including that name, and item 9 becomes 0.
TEST_F(frmFormat, GeneralOptionsAreWrittenOnlyWhenTheNameBoxChanged) {
    store.generalSettings.sGroupName = "In memory only";
    openFormat();
    click("cmdOK");
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralData WHERE LocationID = 1 AND StringData = 'In memory only'"), 0);

    openFormat();
    control<QCheckBox>("chkPrintCTName")->click();
    click("cmdOK");
    EXPECT_EQ(store.generalSettings.nPrintCallTypeNames, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralData WHERE LocationID = 1 AND StringData = 'In memory only'"), 1);
    EXPECT_EQ(count("SELECT NumericData FROM GeneralData WHERE LocationID = 1 AND ItemID = 9"), 0);
}

TEST_F(frmFormat, FontSizesOutsideTheListsShowTheNearestSize) {
    store.generalSettings.nPrintFontSize = 30;
    store.generalSettings.nScreenFontSize = -2;
    openFormat();
    EXPECT_EQ(control<QComboBox>("cboCDFontSize")->currentText(), "14");
    EXPECT_EQ(control<QComboBox>("cboSSFontSize")->currentText(), "2");
}

// Forty types give 42 rows, which is more than the window shows, so the scroll bar appears.
// Scrolling to its maximum brings row 41 into view and moves row 0 out.
TEST_F(frmFormat, ManyTypesScrollAndEnterAndEscPressTheButtons) {
    for (int ctid = 1; ctid <= 40; ++ctid) ASSERT_TRUE(InsertCallType(db(), {.ctid = ctid, .name = "T"}));
    openFormat();
    win->resize(win->size());
    QApplication::processEvents();
    auto* bar = control<QScrollBar>("VScroll1");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_FALSE(row(41)->isVisible());
    bar->setValue(bar->maximum());
    EXPECT_TRUE(row(41)->isVisible());
    EXPECT_FALSE(row(0)->isVisible());

    typeInto(calendar(2), "3");
    // Escape acts as Cancel and stores nothing, while Return acts as OK and stores the typed
    // calendar for type 1.
    QTest::keyClick(calendar(2), Qt::Key_Escape);
    EXPECT_FALSE(loaded("frmFormat"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CalendarFormat"), 0);
    openFormat();
    typeInto(calendar(2), "3");
    QTest::keyClick(calendar(2), Qt::Key_Return);
    EXPECT_FALSE(loaded("frmFormat"));
    EXPECT_EQ(format(1), "Y|3|1");
}

// With GeneralData dropped, saving at OK fails and a single message is shown. The window, the
// typed 4, the in-memory font size and vacation calendar all stay as they were, and no
// CalendarFormat row is written either.
TEST_F(frmFormat, AStoreErrorIsShownAndTheScreenAndMemoryAreKept) {
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "T"}));
    openFormat();
    typeInto(calendar(0), "4");
    control<QComboBox>("cboCDFontSize")->setCurrentIndex(0);
    ASSERT_TRUE(ExecSql(db(), "DROP TABLE GeneralData"));
    click("cmdOK");
    EXPECT_EQ(questions.shown().size(), 1u);
    EXPECT_TRUE(loaded("frmFormat"));
    EXPECT_EQ(calendar(0)->text(), "4");
    EXPECT_EQ(store.generalSettings.nPrintFontSize, 8);
    EXPECT_EQ(store.generalSettings.nVacationCalendar, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CalendarFormat"), 0);
}

}  // namespace
}  // namespace veltrano::test
