/*
 * These tests cover the call type listing and the editor's Show All button. BuildCallTypeListing
 * turns a grid of type rows into fixed-width text: each line is a 35-character label, then one
 * 30-character cell per listed type, ending in CR LF. Show All pages that text into txtShowAll,
 * and its caption walks through the pages. Editor tests open the window through the fixture, click
 * by control name, then read the box's lines.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include "screens/setup/CallTypeEditorFixture.h"
#include "screens/setup/CallTypeListing.h"

namespace veltrano::test {
namespace {

// Adds a two-type grid and a reader of the listing box to the editor fixture.
class BuildCallTypeListing : public CallTypeEditorTest {
protected:
    // Two types that between them use every kind of cell: a night call with links (one to a type
    // whose name is longer than a cell), and a manual-only subset day type.
    static Array1<veltrano::CallTypeRow> TwoTypes() {
        // Rows 1 and 2 are the types; rows 0 and 3 stay default.
        Array1<veltrano::CallTypeRow> grid({Bounds{0, 3}});
        veltrano::CallTypeRow& a = grid[1];
        a.CTID = 1;
        a.CTName = "Night Call";
        a.Priority = 2;
        a.CWActive = 1;
        a.CWCall = 1;
        a.Group = 3;
        a.CWMinNumP = 1;
        a.CWNumP = 2;
        a.EqualCode = 5;
        a.AcHol = a.AcSun = a.AcMon = a.AcTue = a.AcThu = a.AcFri = a.AcSat = 1;
        // A link value is a column of the grid: 2 names the second type, 1 the first, as the
        // golden text shows.
        a.LMon = 2;
        a.LSat = 1;
        // These two fill "Thu Hol (Fri -Hol)" and "Tue after Mon Hol".
        a.LThuAndFriHol = 2;
        a.LTueMonHol = 2;
        veltrano::CallTypeRow& b = grid[2];
        b.CTID = 2;
        // 36 characters. The heading cell cuts it to 25 characters plus 5 blanks, while a link
        // cell shows the first 30 characters, filling the cell with no blank.
        b.CTName = "A very long call type name beyond 25";
        b.Priority = 1;
        b.Subset = 1;
        b.TimeLimited = 1;
        b.ByAssignmentOnly = 1;
        // The golden listing shows Min 1 and Max 1 for this type, not these stored numbers.
        b.CWMinNumP = 4;
        b.CWNumP = 6;
        b.LSun = 1;
        return grid;
    }
    // The lines the box shows.
    QStringList listed() {
        // Lines end in CR LF, so splitting on LF leaves a CR to chop.
        QStringList lines = control<QPlainTextEdit>("txtShowAll")->toPlainText().split('\n');
        for (QString& line : lines)
            if (line.endsWith('\r')) line.chop(1);
        return lines;
    }
};

TEST_F(BuildCallTypeListing, GoldenTextOfTwoTypes) {
    const QString expected =
        "Call Type                          Night Call                    A very long call type nam     \r\n"
        "\r\n"
        "ID                                 1                             2                             \r\n"
        "Priority                           2                             1                             \r\n"
        "Active                             Y                             N                             \r\n"
        "Night                              Y                             N                             \r\n"
        "Group                              3                             0                             \r\n"
        "Subset                             N                             Y                             \r\n"
        "Temporary                          N                             Y                             \r\n"
        "Manual                             N                             Y                             \r\n"
        "Min                                1                             1                             \r\n"
        "Max                                2                             1                             \r\n"
        "Combine statistically              Combine Mon-Fri, Sat-Sun      each day separately           \r\n"
        "A-Hol                              Y                             N                             \r\n"
        "A-Sun                              Y                             N                             \r\n"
        "A-Mon                              Y                             N                             \r\n"
        "A-Tue                              Y                             N                             \r\n"
        "A-Wed                              N                             N                             \r\n"
        "A-Thu                              Y                             N                             \r\n"
        "A-Fri                              Y                             N                             \r\n"
        "A-Sat                              Y                             N                             \r\n"
        "Link to Sun                                                      Night Call                    \r\n"
        "Link to Mon                        A very long call type name bey                              \r\n"
        "Link to Tue                                                                                    \r\n"
        "Link to Wed                                                                                    \r\n"
        "Link to Thu                                                                                    \r\n"
        "Link to Fri                                                                                    \r\n"
        "Link to Sat                        Night Call                                                  \r\n"
        "Link to Sun Hol                                                                                \r\n"
        "Link to Mon Hol                                                                                \r\n"
        "Link to Tue Hol                                                                                \r\n"
        "Link to Wed Hol                                                                                \r\n"
        "Link to Thu Hol (Fri -not)                                                                     \r\n"
        "Link to Thu Hol (Fri -Hol)         A very long call type name bey                              \r\n"
        "Link to Fri Hol                                                                                \r\n"
        "Link to Sat Hol                                                                                \r\n"
        "Link to Tue after Mon Hol          A very long call type name bey                              \r\n";
    // EqualCode 5 prints "Combine Mon-Fri, Sat-Sun" and type 2's unset code prints "each day
    // separately".
    EXPECT_EQ(veltrano::BuildCallTypeListing(TwoTypes(), 2, 1, 1, 2).toStdString(), expected.toStdString());
}

TEST_F(BuildCallTypeListing, LabelsAloneGroupsWithoutEqualizationAndUnknownCodes) {
    // A last argument of 0 lists the labels alone, each padded to 35.
    const QString labels = veltrano::BuildCallTypeListing(TwoTypes(), 2, 1, 1, 0);
    const QStringList lines = labels.split("\r\n");
    ASSERT_EQ(lines.size(), 38);  // 36 lines, the empty second one, and nothing after the last CR LF
    EXPECT_EQ(lines[0], QString("Call Type").leftJustified(35));
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[36], QString("Link to Tue after Mon Hol").leftJustified(35));
    EXPECT_EQ(lines[37], "");

    auto grid = TwoTypes();
    grid[1].EqualCode = 9;
    // Column 7 lies outside the grid, so the cell is blank: 35 + 30 = 65 characters.
    grid[1].LSun = 7;  // no such column: no name
    // A third argument of 0 prints N.A. for Group, and a last argument of 1 lists one type.
    const QStringList one = veltrano::BuildCallTypeListing(grid, 2, 0, 1, 1).split("\r\n");
    EXPECT_EQ(one[6], QString("Group").leftJustified(35) + QString("N.A.").leftJustified(30));
    // An unknown code 9 is printed as its number.
    EXPECT_EQ(one[12], QString("Combine statistically").leftJustified(35) + QString("9").leftJustified(30));
    EXPECT_EQ(one[21], QString("Link to Sun").leftJustified(65));
}

// The caption of "Show All" walks the pages: up to 25 types at once, else pages of 20.
TEST_F(BuildCallTypeListing, ShowAllPagesByTheNumberOfTypes) {
    // A count of -1 means the box is hidden after that click. For example, 41 types page as 20, 20
    // and 1, then hide.
    struct Case {
        int types;
        std::vector<std::pair<const char*, int>> steps;  // caption after each click, types listed
    };
    const Case cases[] = {
        {0, {{"Hide All", 0}, {"Show All", -1}}},
        {25, {{"Hide All", 25}, {"Show All", -1}}},
        {26, {{"Show Page 2", 20}, {"Hide All", 6}, {"Show All", -1}}},
        {41, {{"Show Page 2", 20}, {"Show Page 3", 20}, {"Hide All", 1}, {"Show All", -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.types);
        // The table is cleared for each case so the type count is exact.
        EXPECT_TRUE(ExecSql(db(), "DELETE FROM CallTypeData"));
        for (int id = 1; id <= c.types; ++id) EXPECT_TRUE(InsertCallType(db(), {.ctid = id, .name = "T" + std::to_string(id), .equalCode = id % 8}));
        open();
        auto* box = control<QPlainTextEdit>("txtShowAll");
        EXPECT_TRUE(box->isHidden());
        for (const auto& [caption, listedTypes] : c.steps) {
            click("cmdShowAll");
            EXPECT_EQ(control<QPushButton>("cmdShowAll")->text().toStdString(), caption);
            if (listedTypes < 0) {
                EXPECT_TRUE(box->isHidden());
                continue;
            }
            EXPECT_FALSE(box->isHidden());
            const QString first = listed().at(0);
            // For example, 20 types give 35 + 600 = 635 characters.
            EXPECT_EQ(first.size(), 35 + 30 * listedTypes);
        }
        click("cmdExit");
        // Runs the deferred delete so the closed editor is gone before the next case opens a fresh
        // one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(BuildCallTypeListing, ShowAllListsTheEditsOnScreen) {
    EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Day", .equalCode = 1}));
    open();
    choose("cboCWType", 1);
    // Typed without leaving the box, yet the database already holds 4 after Show All, so the click
    // takes in the on-screen edit.
    typeNumber("txtNPeopleTS", "4");
    click("cmdShowAll");
    const QStringList lines = listed();
    EXPECT_EQ(lines[11], QString("Max").leftJustified(35) + QString("4").leftJustified(30));
    EXPECT_EQ(field(1, "CWNumP"), 4);
    // The listing lies over the editing area.
    auto* box = control<QPlainTextEdit>("txtShowAll");
    EXPECT_GT(box->width(), 300);
    EXPECT_GT(box->height(), 300);
}

TEST_F(BuildCallTypeListing, TheListingShowsSeveralTypesSideBySideAndScrollsSideways) {
    for (int id = 1; id <= 6; ++id) EXPECT_TRUE(InsertCallType(db(), {.ctid = id, .name = "TYPE " + std::to_string(id)}));
    open();
    // The editor as it opens on a 1024 x 768 and on a 1280 x 1024 screen.
    for (const QSize size : {QSize(1024, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(size.width());
        win->resize(size);
        win->show();
        QApplication::processEvents();
        click("cmdShowAll");
        auto* box = control<QPlainTextEdit>("txtShowAll");
        QApplication::processEvents();
        // The labels and at least two whole type columns are in view at once.
        const int glyph = QFontMetrics(box->font()).horizontalAdvance('M');
        // 35 label characters plus two 30-character columns, measured in 'M' widths.
        EXPECT_GE(box->viewport()->width(), glyph * (35 + 2 * 30));
        // What does not fit is reached by scrolling sideways, up to the last type's column.
        QScrollBar* bar = box->horizontalScrollBar();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_GT(bar->maximum(), 0);
        // Scrolled fully right, the last column must be in view.
        bar->setValue(bar->maximum());
        const QString line = listed().at(0);
        // The last type's name is then in view.
        QTextCursor end(box->document()->findBlockByNumber(0));
        // Moves the cursor to where "TYPE 6" starts in the first line; cursorRect then gives its
        // place in viewport coordinates.
        end.setPosition(end.position() + static_cast<int>(line.lastIndexOf("TYPE 6")));
        const QRect at = box->cursorRect(end);
        EXPECT_GE(at.left(), 0);
        // The six characters of "TYPE 6" must end inside the viewport.
        EXPECT_LT(at.left() + glyph * 6, box->viewport()->width());
        // The box stays inside the window, below the type box and above the buttons.
        EXPECT_LE(box->geometry().right(), win->width());
        EXPECT_LT(box->geometry().bottom(), control("cmdShowAll")->y());
        // The second click hides the box, so the next size's first click shows it again.
        click("cmdShowAll");  // Hide All
        EXPECT_TRUE(box->isHidden());
    }
}

}  // namespace
}  // namespace veltrano::test
