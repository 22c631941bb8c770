// The day-box calendar of the review window: which boxes a month fills, rows per box and pages,
// the fitting of day lines and rows, the page and font steps and the window's texts. Widths come
// from a fixed advance of 10 per character, lines are 10 high.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/schedule/AcceptLayout.h"

namespace veltrano {
namespace {

BoxTextMeasurer Fixed() {
    return {[](const std::string& s) { return 10.0 * static_cast<double>(s.size()); }, 10};
}

// Boxes 212 wide with margin 12: a text fits with at most 19 characters.
constexpr double kWideBox = 212;
constexpr double kMargin = 12;

std::vector<DayBoxRow> RowsOnDays(const std::vector<int>& days) {
    std::vector<DayBoxRow> rows;
    for (std::size_t i = 0; i < days.size(); ++i)
        rows.push_back({days[i], "T" + std::to_string(i), "P" + std::to_string(i)});
    return rows;
}

TEST(AcceptLayoutTest, MonthFillsTheBoxesFromItsFirstWeekday) {
    struct Case {
        int firstWeekday, days, firstBox, lastBox;
    };
    for (const Case& c : {Case{1, 28, 0, 27}, Case{7, 31, 6, 36}, Case{4, 30, 3, 32}}) {
        SCOPED_TRACE(testing::Message() << c.firstWeekday << "/" << c.days);
        // The month argument is first weekday, day count and holidays; no rows, page 1 and five
        // lines per box leave each in-month box with its day line alone. For first weekday 7 and
        // 31 days, day 1 lands in box 6 and day 31 in box 6 + 30 = 36.
        const auto boxes = DayBoxTexts({c.firstWeekday, c.days, {}}, {}, 1, 5, kWideBox, kMargin, Fixed());
        // 42 boxes are six weeks of seven, so every month shape fits; boxes outside the month stay
        // empty.
        ASSERT_EQ(boxes.size(), 42u);
        for (int k = 0; k < 42; ++k) {
            const bool inMonth = k >= c.firstBox && k <= c.lastBox;
            EXPECT_EQ(!boxes[static_cast<std::size_t>(k)].empty(), inMonth) << "box " << k;
        }
        // A day line is two blanks and the day number, so day 28 reads "  28", not a number padded
        // to one width.
        EXPECT_EQ(boxes[static_cast<std::size_t>(c.firstBox)], "  1\r\n");
        EXPECT_EQ(boxes[static_cast<std::size_t>(c.lastBox)], "  " + std::to_string(c.days) + "\r\n");
        EXPECT_EQ(DayBoxOf(c.days, c.firstWeekday), c.lastBox);
    }
}

// Each expected layout holds lines per box, the longest run of rows on one day, and the page
// count.
TEST(AcceptLayoutTest, LinesPerBoxLongestDayAndPageCount) {
    struct Case {
        const char* what;
        double boxHeight;
        double margin;
        int lineHeight;
        std::vector<int> days;
        AcceptPageLayout expected;
    };
    const std::vector<Case> cases{
        {"no rows: one page", 100, 20, 10, {}, {7, 0, 1}},
        {"longest day fills one box", 100, 20, 10, {1, 2, 2, 2, 2, 2, 2, 2, 3}, {7, 7, 1}},
        {"one row more: two pages", 100, 20, 10, {2, 2, 2, 2, 2, 2, 2, 2}, {7, 8, 2}},
        {"ceiling of 15 / 7", 100, 20, 10, std::vector<int>(15, 4), {7, 15, 3}},
        {"the run counts consecutive rows only", 100, 20, 10, {1, 1, 2, 1, 1}, {7, 2, 1}},
        {"fraction truncated: 89 / 10", 109, 20, 10, std::vector<int>(9, 1), {7, 9, 2}},
        {"no line below the day line", 19, 0, 10, std::vector<int>(5, 1), {0, 5, 1}},
        {"truncated toward zero below nothing", 5, 20, 10, std::vector<int>(5, 1), {-2, 5, 1}},
        {"a font without height", 100, 20, 0, {1}, {0, 1, 1}},
    };
    // Traces of the cases: (100 - 20) / 10 = 8 lines, less the day line, gives 7. Eight rows on
    // day 2 need 2 pages, and 15 rows need 3, the ceiling of 15 / 7. With {1, 1, 2, 1, 1} the
    // longest run is 2, because the day-1 rows on either side of day 2 are not joined. (109 - 20)
    // / 10 is cut to 8, giving 7 lines. (5 - 20) / 10 is cut to -1, giving -2. The page count
    // never drops below 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxTextMeasurer m = Fixed();
        // The copy of the measurer keeps the fixed width and takes each case's line height; height
        // 0 gives 0 lines per box.
        m.lineHeight = c.lineHeight;
        EXPECT_EQ(ComputeAcceptPageLayout(RowsOnDays(c.days), c.boxHeight, c.margin, m), c.expected);
    }
}

TEST(AcceptLayoutTest, LongDayShowsItsRowsPageByPage) {
    // Day 3 holds five rows, day 4 one; two rows per box.
    const std::vector<DayBoxRow> rows{{3, "A", "p1"}, {3, "B", "p2"}, {3, "C", "p3"},
                                      {3, "D", "p4"}, {3, "E", "p5"}, {4, "F", "p6"}};
    const DayBoxMonth month{1, 30, {}};
    // The layout gives 3 lines per box, yet DayBoxTexts below takes 2 as its own argument, so the
    // box texts depend on that argument and not on this result.
    const auto layout = ComputeAcceptPageLayout(rows, 40, 0, Fixed());  // 40 / 10 lines less the day line
    ASSERT_EQ(layout.nLinesPerBox, 3);
    const auto p1 = DayBoxTexts(month, rows, 1, 2, kWideBox, kMargin, Fixed());
    const auto p2 = DayBoxTexts(month, rows, 2, 2, kWideBox, kMargin, Fixed());
    const auto p3 = DayBoxTexts(month, rows, 3, 2, kWideBox, kMargin, Fixed());
    // Page p shows rows 2(p-1) and 2p-1 of each day, each as entry, two blanks, person. Day 3 runs
    // out on page 3, and day 4 keeps only its day line on page 2.
    EXPECT_EQ(p1[2], "  3\r\nA  p1\r\nB  p2\r\n");
    EXPECT_EQ(p2[2], "  3\r\nC  p3\r\nD  p4\r\n");
    EXPECT_EQ(p3[2], "  3\r\nE  p5\r\n");
    EXPECT_EQ(p1[3], "  4\r\nF  p6\r\n");
    EXPECT_EQ(p2[3], "  4\r\n");
    // Without a line per box nothing but the day lines shows.
    EXPECT_EQ(DayBoxTexts(month, rows, 1, 0, kWideBox, kMargin, Fixed())[2], "  3\r\n");
}

TEST(AcceptLayoutTest, HolidaysJoinTheDayLineCutToTheBox) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> holidays;
        double boxWidth;
        std::string dayLine;  // box of day 4 in a month from Sunday
    };
    const std::vector<Case> cases{
        {"four blanks fit", {{4, "Labor Day"}}, kWideBox, "  4    Labor Day"},
        {"one blank, then cut", {{4, "Independence Day"}}, kWideBox, "  4 Independence Da"},
        {"one blank fits exactly", {{4, "Washington Bday"}}, kWideBox, "  4 Washington Bday"},
        {"two holidays on one day", {{4, "Eve"}, {4, "Feast"}}, kWideBox, "  4    Eve    Feast"},
        {"second cut after one blank", {{4, "Eve"}, {4, "Feasting"}}, kWideBox, "  4    Eve Feasting"},
        {"a narrow box cuts into the day", {{4, "Memorial"}}, 32, " "},
        {"another day keeps its line", {{5, "Labor Day"}}, kWideBox, "  4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Holidays is the only thing that changes between cases, and lines per box is 3. The day-4
        // box is index 3 because the month starts on weekday 1.
        const auto boxes = DayBoxTexts({1, 30, c.holidays}, {}, 1, 3, c.boxWidth, kMargin, Fixed());
        EXPECT_EQ(boxes[3], c.dayLine + "\r\n");
    }
}

// A name is cut only when the joined line does not fit; a cut line joins its names with one blank
// instead of two.
TEST(AcceptLayoutTest, RowsLoseCharactersFromTheLongerName) {
    struct Case {
        std::string entry, person;
        double limit;
        std::string line;
    };
    const std::vector<Case> cases{
        {"NIGHT", "Smith", 200, "NIGHT  Smith"},
        {"NIGHT", "Smith", 120, "NIGHT Smit"},       // cut before the blanks are joined
        {"NIGHTCALL", "Smith", 120, "NIGHT Smith"},  // entry longer: it loses first
        {"OR", "Washington", 100, "OR Washin"},      // person longer
        {"ABCD", "WXYZ", 80, "ABC WXY"},             // a tie cuts the person, then the entry
        {"", "", 5, "  "},                           // nothing left to cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry + "/" + c.person);
        EXPECT_EQ(FitDayBoxRow(c.entry, c.person, c.limit, Fixed().width), c.line);
    }
}

// Fields 0, 1 and 2 of each list column are the day, the call type or a negated request kind, and
// the person. An id with no known name gives an empty text. Kind -4 gives an empty entry, although
// requestKinds has a fifth text, so requestKindCount bounds the kinds that are read.
TEST(AcceptLayoutTest, ResultListRowsTakeTheirNames) {
    DayBoxNames names;
    names.callTypes = {{5, "NIGHT"}, {7, "OR"}};
    names.people = {{11, "Adams"}, {12, "Baker"}};
    names.requestKinds = {"", "Request no call", "Vacation", "Not available", "Kind4"};
    names.requestKindCount = 4;
    Array2<int> list({Bounds{0, 4}, Bounds{0, 6}});
    const int rows[][3] = {{1, 5, 11}, {1, -1, 12}, {2, -3, 11}, {2, -4, 12}, {3, 9, 12}, {3, 7, 99}};
    for (int i = 0; i < 6; ++i)
        for (int f = 0; f < 3; ++f) list(f, i) = rows[i][f];
    const std::vector<DayBoxRow> expected{{1, "NIGHT", "Adams"},
                                          {1, "Request no call", "Baker"},
                                          {2, "Not available", "Adams"},
                                          {2, "", "Baker"},
                                          {3, "", "Baker"},
                                          {3, "OR", ""}};
    EXPECT_EQ(DayBoxRowsOf(list, 6, names), expected);
    // The count argument limits the columns read: with 2, only the first two rows come back.
    EXPECT_EQ(DayBoxRowsOf(list, 2, names).size(), 2u);

    Array1<int> ids({Bounds{0, 3}});
    Array1<std::string> texts({Bounds{0, 3}});
    ids(1) = 4, ids(2) = 9, ids(3) = 4;
    texts(1) = "first", texts(2) = "nine", texts(3) = "second";
    // Only indexes 1 to 3 are read. The repeated id 4 keeps its first text, "first", not "second".
    EXPECT_EQ(NamesOfIds(ids, texts, 3), (std::map<int, std::string>{{4, "first"}, {9, "nine"}}));
}

// Each violation loses its first 17 characters, the length of "03/04/2010 10:00 ". A shorter line
// becomes an empty line, and the lines sit between the BEGIN and END lines, joined by "\r\n".
TEST(AcceptLayoutTest, ViolationListDropsThePrefixes) {
    EXPECT_EQ(AcceptViolationText({}), "NO RULE VIOLATIONS");
    EXPECT_EQ(AcceptViolationText({"03/04/2010 10:00 Smith over maximum", "12345678901234567Short", "too short"}),
              "BEGIN RULE VIOLATIONS\r\nSmith over maximum\r\nShort\r\n\r\nEND RULE VIOLATIONS");
}

TEST(AcceptLayoutTest, FontStepsStayBetweenTwoAndTwelve) {
    struct Case {
        int size, delta;
        std::optional<int> next;
    };
    for (const Case& c : {Case{2, -1, std::nullopt}, Case{3, -1, 2}, Case{12, 1, std::nullopt}, Case{11, 1, 12},
                          Case{8, -1, 7}, Case{7, 1, 8}}) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.delta);
        // A step that would leave the range 2 to 12 gives no size, so the caller keeps the current
        // one.
        EXPECT_EQ(StepBoxFontSize(c.size, c.delta), c.next);
    }
    // Sizes up to 7 use "Small Fonts" and size 8 uses "Arial".
    EXPECT_STREQ(DayBoxFontFamily(7), "Small Fonts");
    EXPECT_STREQ(DayBoxFontFamily(8), "Arial");
    EXPECT_STREQ(DayBoxFontFamily(2), "Small Fonts");
}

TEST(AcceptLayoutTest, PageIndicatorAndPageWrap) {
    EXPECT_EQ(PageIndicatorText(1, 3), "Page 1 of 3");
    EXPECT_EQ(PageIndicatorText(1, 3, PageWording::UpperOf), "Page 1 OF 3");
    EXPECT_EQ(PageIndicatorText(2, 12, PageWording::Upper), "PAGE 2 OF 12");
    struct Case {
        int page, count, delta, next;
    };
    for (const Case& c : {Case{3, 3, 1, 1}, Case{1, 3, -1, 3}, Case{2, 3, 1, 3}, Case{2, 3, -1, 1}, Case{1, 1, 1, 1},
                          Case{1, 1, -1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.page << "/" << c.count << " " << c.delta);
        // Paging wraps: past the last page returns to page 1, before page 1 goes to the last, and
        // a single page stays put.
        EXPECT_EQ(StepAcceptPage(c.page, c.count, c.delta), c.next);
    }
}

TEST(AcceptLayoutTest, WindowTexts) {
    // The first argument picks the wording: 0 gives new, -1 gives rescheduled, 1 gives edited.
    EXPECT_EQ(AcceptCaption(0, "March", 2010), "VIEW SCHEDULE    new schedule March 2010");
    EXPECT_EQ(AcceptCaption(-1, "March", 2010), "VIEW SCHEDULE    rescheduled March 2010");
    EXPECT_EQ(AcceptCaption(1, "March", 2010), "VIEW SCHEDULE    edited March 2010");
    EXPECT_EQ(AcceptMonthLine("MARCH", 2010), "MARCH   2010");
    EXPECT_EQ(SolutionIndicatorText(2, 5), "Solution 2 of 5");
    EXPECT_EQ(ViolationCountText(3), "3 Violations");
    // The margin measured with two characters of the fixed measurer equals kMargin, the margin the
    // box tests pass.
    EXPECT_DOUBLE_EQ(MeasureAcceptBoxMargin(Fixed(), 2), 12);
}

}  // namespace
}  // namespace veltrano
