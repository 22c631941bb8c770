/*
 * Tests the fixed-width text listing of people with their settings per call type, and the Show All
 * paging of the people window. The pure tests call BuildPeopleListing and PeopleListingPageSize on
 * grids built by person(). The window tests seed the database through seed(), open frmPeople
 * through the SetupWindowTest fixture, click its buttons and read the txtShowAll box through
 * lines(). Every line is 80 columns of person fields plus 30 per listed call type, and a wide
 * character counts as two columns.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/TextColumns.h"
#include "screens/setup/PeopleListing.h"
#include "screens/setup/SetupWindowFixture.h"
#include "screens/setup/frmPeople.h"

namespace veltrano::test {
namespace {

// Suite named after the listing.
class BuildPeopleListing : public SetupWindowTest {
protected:
    // Builds one grid row with a settings block per call type, stored from index 1. The eight
    // characters of days go in order to the holiday flag and then Sunday through Saturday, one
    // character each, so days must hold eight characters.
    static PersonRow person(int id, const std::string& name, int active, const std::string& temporary, int fte,
                            const std::string& days, std::vector<PersonCallTypeSetting> settings) {
        PersonRow row = PersonRow::withBlocks(static_cast<int>(settings.size()));
        row.PersonID = id;
        row.Person = name;
        row.PActive = active;
        row.Temporary = temporary;
        row.FTE = fte;
        std::string* flags[] = {&row.Active_Holidays,  &row.Active_Sundays,   &row.Active_Mondays,
                                &row.Active_Tuesdays,  &row.Active_Wednesdays, &row.Active_Thursdays,
                                &row.Active_Fridays,   &row.Active_Saturdays};
        for (std::size_t d = 0; d < 8; ++d) *flags[d] = days.substr(d, 1);
        row.Active_Holiday_Inactive_Day = "Y";  // never listed
        for (std::size_t j = 0; j < settings.size(); ++j) row.blocks[static_cast<long>(j) + 1] = settings[j];
        return row;
    }
    // `people` people and `types` active call types in the database.
    void seed(int people, int types) {
        // Call type and person IDs both run from 1, named T1, T2 and so on, and P1, P2 and so on.
        for (int ctid = 1; ctid <= types; ++ctid)
            EXPECT_TRUE(InsertCallType(db(), {.ctid = ctid, .name = "T" + std::to_string(ctid)}));
        for (int id = 1; id <= people; ++id) EXPECT_TRUE(InsertPerson(db(), {.id = id, .name = "P" + std::to_string(id)}));
    }
    // Splits the box text on '\n': elements 0 and 1 are the headers, 2 the empty line, and people
    // start at 3.
    QStringList lines() {
        return control<QPlainTextEdit>("txtShowAll")->toPlainText().split('\n');
    }
};

TEST_F(BuildPeopleListing, GoldenText) {
    // Bounds 0 to 4 leave rows 3 and 4 unused; the count argument 2 lists only rows 1 and 2.
    Array1<PersonRow> grid({Bounds{0, 4}}, PersonRow::withBlocks(2));
    grid[1] = person(1, "Adams", 1, "N", 100, "YYYYYYYY", {{1, 1, 31, 100}, {2, 0, 5, 40}});
    grid[2] = person(12, "Bartholomew-Smith", 0, "Y", 80, "NYYYYYYN", {{1, 0, 0, 0}, {2, 1, 31, 999}});
    Array1<std::string> names({Bounds{0, 2}});
    names[1] = "Day";
    names[2] = "A very long call type name indeed";
    // After a 5-space margin, the name field is 15 wide and holds 11 characters, so
    // "Bartholomew-Smith" becomes "Bartholomew"; later columns are 10 wide. A call type takes 30
    // columns with its name cut to 25. Active shows Y or N for 1 or 0, Temp shows Y for "Y" and
    // blank for "N", and a setting {1, 1, 31, 100} lists as Y, 100, 31.
    const QString expected =
        "     Person         ID        Active    Temp      %FTE      Days active         Day                      "
        "     A very long call type nam     \r\n"
        "                                                            H S M T W T F S     Active    %         Max  "
        "     Active    %         Max       \r\n"
        "\r\n"
        "     Adams          1         Y                   100       Y Y Y Y Y Y Y Y     Y         100       31   "
        "     N         40        5         \r\n"
        "     Bartholomew    12        N         Y         80        N Y Y Y Y Y Y N     N         0         0    "
        "     Y         999       31        \r\n";
    // The last two arguments give the range of call types listed, here 1 to 2; (2, 2) lists the
    // second alone and (1, 0) lists none.
    EXPECT_EQ(veltrano::BuildPeopleListing(grid, 2, names, 1, 2), expected);

    // The second call type alone; no call type at all; nobody.
    const QStringList second = veltrano::BuildPeopleListing(grid, 2, names, 2, 2).split("\r\n");
    // Element 3 is Adams, after two headers and the empty line; from column 80 the only block
    // holds his second setting {2, 0, 5, 40}.
    EXPECT_EQ(second[3].mid(80), "N         40        5         ");
    for (const QString& line : veltrano::BuildPeopleListing(grid, 2, names, 1, 0).split("\r\n"))
        EXPECT_TRUE(line.size() == 80 || line.isEmpty()) << line.toStdString();
    // With no people, only the two headers and the empty line remain, each ending in "\r\n".
    EXPECT_EQ(veltrano::BuildPeopleListing(grid, 0, names, 1, 2).count("\r\n"), 3);
}

// A name of wide characters takes two columns a character, so the ID and every later column of
// its line start in the same column as on the other lines; a wide character that would straddle
// the name's last column is left out.
TEST_F(BuildPeopleListing, WideCharactersTakeTwoColumnsAndTheColumnsHold) {
    struct Case {
        const char* name;
        const char* listed;  // the name's 11 columns
    };
    // "ABCDEFGHIJ李" fills 10 columns before 李, which would need 12, so 李 is dropped and one space
    // pads to 11; "李小龍李小" stops at 10 the same way. The combining accent lets 12 characters fit in
    // 11 columns.
    const Case cases[] = {
        {"Adams", "Adams      "},
        {"李小龍", "李小龍     "},
        {"ＡＢＣ李", "ＡＢＣ李   "},
        {"Jovanović", "Jovanović  "},
        {"ABCDEFGHIJ李", "ABCDEFGHIJ "},
        {"李小龍李小龍李小龍", "李小龍李小 "},
        {"Jose\u0301 Alvarez", "Jose\u0301 Alvare"},  // a combining accent takes no column
        {"Abcdefghijklmnopqrstuvwxyzabcdefghijklmn", "Abcdefghijk"},
    };
    const int n = static_cast<int>(std::size(cases));
    Array1<PersonRow> grid({Bounds{0, n}}, PersonRow::withBlocks(1));
    for (int p = 1; p <= n; ++p)
        grid[p] = person(100 + p, cases[p - 1].name, 1, "N", 100, "YYYYYYYY", {{1, 1, 31, 100}});
    Array1<std::string> names({Bounds{0, 1}});
    names[1] = "夜間当直";
    const QStringList lines = veltrano::BuildPeopleListing(grid, n, names, 1, 1).split("\r\n");
    auto columns = [](const QString& text) { return TextColumns(text.toStdU32String()); };
    // 110 is the 80 person columns plus one call type block of 30; the header's four wide
    // characters take 8 of those 30.
    EXPECT_EQ(columns(lines[0]), 110);
    EXPECT_TRUE(lines[0].endsWith("夜間当直" + QString(17, ' ') + QString(5, ' ')));
    for (int p = 1; p <= n; ++p) {
        const Case& c = cases[p - 1];
        // Person p is on element p + 2, after the two headers and the empty line.
        const QString line = lines[p + 2];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(columns(line), 110);
        const auto id = line.indexOf(QString::number(100 + p));
        ASSERT_GE(id, 0);
        EXPECT_EQ(columns(line.left(id)), 20);  // the ID in characters 21-30, as on every line
        // The ID starts at column 20, after the 5-space margin, 11 name columns and 4 spaces, so
        // the name is the id - 9 characters from index 5, whatever their widths.
        EXPECT_EQ(line.mid(5, id - 9), QString::fromUtf8(c.listed));
        EXPECT_TRUE(line.endsWith("Y         100       31        "));
    }
}

TEST_F(BuildPeopleListing, PageSizeFollowsThePeopleCount) {
    // Up to 60 people a page holds 20 call types, up to 120 it holds 10, and above that 4.
    const std::pair<int, int> cases[] = {{0, 20}, {60, 20}, {61, 10}, {120, 10}, {121, 4}};
    for (const auto& [people, size] : cases) EXPECT_EQ(PeopleListingPageSize(people), size) << people;
}

// The captions of Show All through its pages, and the call types of each page.
TEST_F(BuildPeopleListing, PagesThroughTheCallTypes) {
    struct Case {
        int people;
        int types;
        std::vector<std::pair<QString, int>> pages;  // caption after each click, types on the page
        bool daysHidden;                             // on the first page
    };
    // 60 people and 21 types make pages of 20 and 1; 61 people cut the page to 10, so 15 types
    // take two pages. In these cases the active-days frame is hidden on the first page exactly
    // when one page holds every call type.
    const Case cases[] = {
        {60, 21, {{"Show Page 2", 20}, {"Hide All", 1}}, false},
        {61, 15, {{"Show Page 2", 10}, {"Hide All", 5}}, false},
        {10, 20, {{"Hide All", 20}}, true},
        {10, 41, {{"Show Page 2", 20}, {"Show Page 3", 20}, {"Hide All", 1}}, false},
        {1, 0, {{"Hide All", 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.people) + " people, " + std::to_string(c.types) + " types");
        // Both tables are emptied so each case sees only its own counts.
        EXPECT_TRUE(ExecSql(db(), "DELETE FROM PeopleData"));
        EXPECT_TRUE(ExecSql(db(), "DELETE FROM CallTypeData"));
        seed(c.people, c.types);
        open<veltrano::frmPeople>("frmPeople");
        for (std::size_t page = 0; page < c.pages.size(); ++page) {
            click("cmdShowAll");
            EXPECT_EQ(control<QPushButton>("cmdShowAll")->text(), c.pages[page].first);
            EXPECT_TRUE(shown("txtShowAll"));
            const QStringList listed = lines();
            EXPECT_EQ(listed.size(), c.people + 4);  // two headers, the empty line, the end
            // Each call type on the page adds 30 columns to the 80 person columns, so the width
            // shows how many types the page holds.
            EXPECT_EQ(listed[0].size(), 80 + 30 * c.pages[page].second);
            if (page == 0) {
                EXPECT_EQ(shown("fraActiveDays"), !c.daysHidden);
            }
        }
        // The click after the last page hides the box and restores both the caption and the
        // active-days frame.
        click("cmdShowAll");
        EXPECT_EQ(control<QPushButton>("cmdShowAll")->text(), "Show All");
        EXPECT_FALSE(shown("txtShowAll"));
        EXPECT_TRUE(shown("fraActiveDays"));
        // The window is closed and the fixture settled before the next case opens it on reseeded
        // tables.
        click("cmdExit");
        settle();
    }
}

TEST_F(BuildPeopleListing, ShowAllSavesThePersonFirst) {
    seed(2, 1);
    open<veltrano::frmPeople>("frmPeople");
    // The choice is made on the window only; nothing has saved it yet.
    click("optInactive");
    click("cmdShowAll");
    EXPECT_EQ(count("SELECT PActive FROM PeopleData WHERE PersonID = 1"), 0);
    // Columns 30 to 39 are the first person's Active column, so an N there shows the inactive
    // choice was saved before the listing was built.
    EXPECT_EQ(lines()[3].mid(30, 10), "N         ");
}

}  // namespace
}  // namespace veltrano::test
