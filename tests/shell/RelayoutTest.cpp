/*
 * Tests the layout helpers of Relayout. They cover reading and writing window and control tags,
 * rounding a design font size to a base size, the 62 percent floor on a window's size, the font
 * chosen for a window size compared with a 10000 x 10000 design size, and fitting a window's frame
 * into a screen's available area. Each test passes in fixed numbers and compares the result field
 * by field against values worked out by hand.
 */
#include <gtest/gtest.h>

#include "shell/Relayout.h"

namespace veltrano {
namespace {

// A window tag holds the height first, then the width. A two-field tag is a design tag; a
// four-field tag adds the X and Y scales. Any missing or non-numeric field fails with
// kTypeMismatch.
TEST(Relayout, WindowTagReadsAndWritesWithAPoint) {
    auto design = ParseWindowTag("6375,4935");
    ASSERT_TRUE(design);
    EXPECT_EQ(design->H, 6375);
    EXPECT_EQ(design->W, 4935);
    EXPECT_EQ(design->fieldCount, 2);

    auto opened = ParseWindowTag("11520,15360,0.78125,1");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->fieldCount, 4);
    EXPECT_DOUBLE_EQ(opened->scaleX, 0.78125);
    EXPECT_DOUBLE_EQ(opened->scaleY, 1);

    for (const char* bad : {"", "6375", "tall,4935", "6375,wide", "1,2,x,1"}) {
        auto r = ParseWindowTag(bad);
        ASSERT_FALSE(r) << bad;
        EXPECT_EQ(r.error().number, kTypeMismatch);
    }
    EXPECT_EQ(FormatWindowTag(11520, 15360, 0.78125, 1), "11520,15360,0.78125,1");
    // A scale is written with up to 15 significant digits.
    EXPECT_EQ(FormatScale(1.0 / 3), "0.333333333333333");
}

// A control tag holds the font name, size and bold flag, with the flag written as "True" or
// "False".
TEST(Relayout, ControlTagAndBaseSize) {
    EXPECT_EQ(FormatControlTag({"MS Sans Serif", 9.75, false}), "MS Sans Serif,9.75,False");
    auto f = ParseControlTag("Arial,12,True");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->name, "Arial");
    EXPECT_EQ(f->size, 12);
    EXPECT_TRUE(f->bold);
    EXPECT_FALSE(ParseControlTag("Arial,12,true")->bold);  // only "True" is bold
    EXPECT_FALSE(ParseControlTag("no font"));

    struct Case {
        double design;
        int base;
    };
    // The cases fit rounding to the nearest whole size with halves going to the even neighbour:
    // 7.5 becomes 8, 10.5 becomes 10, and 28.5 becomes 28.
    for (auto c : {
             Case{9.75, 10},
             Case{8.25, 8},
             Case{7.5, 8},
             Case{10.5, 10},
             Case{28.5, 28},
             Case{14.25, 14},
         })
        EXPECT_EQ(BaseFontSize(c.design), c.base) << c.design;
}

// The arguments are the window's width and height, then the design width and height. The floor is
// 62 percent of the design size, rounded up, and only one side is reported per call, width first:
// 6000 x 3000 reports width 6200 and leaves the height for a later call.
TEST(Relayout, FloorOfSixtyTwoPercent) {
    EXPECT_FALSE(FloorOfSize(10000, 10000, 10000, 10000));
    EXPECT_FALSE(FloorOfSize(6200, 6200, 10000, 10000));
    auto narrow = FloorOfSize(6000, 3000, 10000, 10000);  // width first, then the height on the next pass
    ASSERT_TRUE(narrow);
    EXPECT_TRUE(narrow->width);
    EXPECT_EQ(narrow->value, 6200);
    auto low = FloorOfSize(8000, 6199, 8775, 10000);
    ASSERT_TRUE(low);
    EXPECT_FALSE(low->width);
    EXPECT_EQ(low->value, 6200);
    EXPECT_EQ(FloorOfSize(5000, 9000, 8775, 9000)->value, 5441);  // 62 x 8775 / 100 = 5440.5, rounded up
}

// One ChooseFont call against a design size of 10000 x 10000: the design font, the font currently
// set, the window size, the wide flag, and the font expected.
struct FontCase {
    const char* what;
    DesignFont design;
    FontChoice current;
    int w, h;  // window size; the design size is 10000 x 10000
    bool wide;
    FontChoice want;
};

void PrintTo(const FontCase& c, std::ostream* os) {
    *os << c.what;
}

class FontBands : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontBands, SizeNameAndBold) {
    const auto& c = GetParam();
    // The design size is fixed at 10000 x 10000, so w and h are the window's size in hundredths of
    // a percent of the design.
    FontChoice got = ChooseFont(c.design, c.current, c.w, c.h, 10000, 10000, c.wide);
    EXPECT_EQ(got.name, c.want.name);
    EXPECT_EQ(got.size, c.want.size);
    EXPECT_EQ(got.bold, c.want.bold);
}

// kSans rounds to base size 10 and kSans12 to base size 12.
const DesignFont kSans{"MS Sans Serif", 9.75, false};
const DesignFont kSans12{"MS Sans Serif", 12, false};
const DesignFont kArialSmall{"Arial", 7.5, false};
const DesignFont kSmallFonts{"Small Fonts", 6.75, true};

// For kSans12, the size climbs with the width: 6400 to 7999 gives base minus 2 (10), and 8099 to
// 8499 gives base minus 1 (11). At width 9000 the height decides between 10, 11 and 12. Above the
// design width the size can reach 13, bold or not, or switch to Arial 14. Small Fonts keeps its
// name and size 7, and the width alone decides bold: 6349 gives not bold, 6350 follows the screen
// rule.
INSTANTIATE_TEST_SUITE_P(
    Relayout, FontBands,
    ::testing::Values(
        FontCase{"design size, narrow screen",
                 kSans,
                 {"MS Sans Serif", 6, false},
                 10000,
                 10000,
                 false,
                 {"MS Sans Serif", 10, false}},
        FontCase{"design size, wide screen",
                 kSans,
                 {"MS Sans Serif", 6, false},
                 10000,
                 10000,
                 true,
                 {"MS Sans Serif", 10, true}},
        FontCase{"p 62 not bold", kSans, {"MS Sans Serif", 6, false}, 6200, 10000, true, {"MS Sans Serif", 8, false}},
        FontCase{"p 62 Arial raised to 7", kArialSmall, {"Arial", 6, false}, 6200, 10000, false, {"Arial", 7, false}},
        FontCase{
            "p 64 screen rule", kSans12, {"MS Sans Serif", 6, false}, 6400, 10000, true, {"MS Sans Serif", 10, true}},
        FontCase{"p 80", kSans12, {"MS Sans Serif", 6, false}, 8099, 10000, false, {"MS Sans Serif", 11, false}},
        FontCase{"p 90 r 0.79", kSans12, {"MS Sans Serif", 6, false}, 9000, 7900, false, {"MS Sans Serif", 10, false}},
        FontCase{"p 90 r 0.84", kSans12, {"MS Sans Serif", 6, false}, 9000, 8400, false, {"MS Sans Serif", 11, false}},
        FontCase{"p 90 r 1.5 stays base",
                 kSans12,
                 {"MS Sans Serif", 6, false},
                 9000,
                 15000,
                 false,
                 {"MS Sans Serif", 12, false}},
        FontCase{"p 63 is still the lowest band",
                 kSans12,
                 {"MS Sans Serif", 6, false},
                 6399,
                 10000,
                 true,
                 {"MS Sans Serif", 10, false}},
        FontCase{
            "p 79 base - 2", kSans12, {"MS Sans Serif", 6, false}, 7999, 10000, false, {"MS Sans Serif", 10, false}},
        FontCase{
            "p 84 base - 1", kSans12, {"MS Sans Serif", 6, false}, 8499, 10000, false, {"MS Sans Serif", 11, false}},
        FontCase{"p 101 r 1.5 never above base",
                 kSans12,
                 {"MS Sans Serif", 6, false},
                 10199,
                 15000,
                 false,
                 {"MS Sans Serif", 12, false}},
        FontCase{"p 102 r 1.02 base + 1",
                 kSans12,
                 {"MS Sans Serif", 6, false},
                 10200,
                 10200,
                 false,
                 {"MS Sans Serif", 13, false}},
        FontCase{"p 117 r 1.5 at most base + 1",
                 kSans12,
                 {"MS Sans Serif", 6, false},
                 11799,
                 15000,
                 false,
                 {"MS Sans Serif", 13, false}},
        FontCase{"p 118 r 1.19 base + 1, bold",
                 kSans12,
                 {"MS Sans Serif", 6, false},
                 11800,
                 11900,
                 false,
                 {"MS Sans Serif", 13, true}},
        FontCase{"p 118 r 1.2 base + 2, Arial",
                 kSans12,
                 {"MS Sans Serif", 6, false},
                 11800,
                 12000,
                 false,
                 {"Arial", 14, false}},
        FontCase{
            "p 110 r 1.1", kSans12, {"MS Sans Serif", 6, false}, 11000, 11000, false, {"MS Sans Serif", 13, false}},
        FontCase{
            "p 110 r 1.0", kSans12, {"MS Sans Serif", 6, false}, 11000, 10000, false, {"MS Sans Serif", 12, false}},
        FontCase{"p 130 r 1.25 switches to Arial",
                 kSans12,
                 {"MS Sans Serif", 6, false},
                 13000,
                 12500,
                 true,
                 {"Arial", 14, false}},
        FontCase{"p 130 r 1.1 below 14 is bold",
                 kSans12,
                 {"MS Sans Serif", 6, false},
                 13000,
                 11000,
                 false,
                 {"MS Sans Serif", 13, true}},
        FontCase{"p 130, 14 or more keeps another current font",
                 {"Courier New", 14, true},
                 {"Courier New", 6, false},
                 13000,
                 13000,
                 false,
                 {"Courier New", 16, true}},
        FontCase{"Small Fonts keeps size and name, q 63 not bold",
                 kSmallFonts,
                 {"Small Fonts", 7, true},
                 6349,
                 10000,
                 true,
                 {"Small Fonts", 7, false}},
        FontCase{"Small Fonts q 64 follows the screen rule",
                 kSmallFonts,
                 {"Small Fonts", 7, false},
                 6350,
                 10000,
                 false,
                 {"Small Fonts", 7, true}}));

// A window whose whole outer rectangle is to be the design screen of 1024 x 768 pixels: the frame
// comes off the client area, so the bottom border ends on the screen's last row.
TEST(Relayout, FrameFitsTheAvailableArea) {
    // FrameMargins are left, top, right and bottom; PixelRect is left, top, width and height. The
    // placed rectangle is the client area that is left.
    struct Case {
        const char* what;
        PixelRect outer;
        FrameMargins frame;
        PixelRect available;
        PixelRect placed;
    };
    // A title bar of 24 and borders of 1, 1 and 5 leave 1024 - 1 - 1 = 1022 by 768 - 24 - 5 = 739.
    // Below a panel at 30, the client area starts at the panel and has 738 - 30 - 4 = 704 rows. A
    // frame wider than the window leaves an empty rectangle.
    const Case cases[] = {
        {"title bar and borders", {0, 0, 1024, 768}, {1, 24, 1, 5}, {0, 0, 1024, 768}, {0, 0, 1022, 739}},
        {"no frame (not shown yet)", {0, 0, 1024, 768}, {}, {0, 0, 1024, 768}, {0, 0, 1024, 768}},
        {"a panel at the top", {0, 0, 1024, 738}, {4, 30, 4, 4}, {0, 30, 1024, 738}, {0, 30, 1016, 704}},
        {"a larger screen", {0, 0, 1024, 768}, {1, 24, 1, 5}, {0, 0, 1280, 1024}, {0, 0, 1022, 739}},
        {"a frame larger than the window", {0, 0, 20, 20}, {15, 30, 15, 5}, {0, 0, 1024, 768}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const PixelRect p = FitFrame(c.outer, c.frame, c.available);
        EXPECT_EQ(p.left, c.placed.left) << c.what;
        EXPECT_EQ(p.top, c.placed.top) << c.what;
        EXPECT_EQ(p.width, c.placed.width) << c.what;
        EXPECT_EQ(p.height, c.placed.height) << c.what;
        // An empty result has no bottom border to check. Otherwise the top, plus the title bar,
        // the client height and the bottom border, must end on the last row of the outer rectangle
        // as moved into the available area.
        if (p.height > 0) {
            EXPECT_EQ(p.top + c.frame.top + p.height + c.frame.bottom, c.available.top + c.outer.height) << c.what;
        }
    }
}

// Every window keeps its frame, title bar included, inside the screen's available area, wherever
// the window table puts it: with a frame as a window manager draws one (29-pixel title bar), a
// window given its corner at (0,0) keeps its title bar on the screen, one that runs past the
// bottom or the right moves back, and one larger than the area is made as large as the area.
TEST(Relayout, EveryFrameIsKeptInsideTheAvailableArea) {
    // 2-pixel borders and a 29-pixel title bar, on a 1024 x 768 screen.
    const FrameMargins titled{2, 29, 2, 2};
    const PixelRect screen{0, 0, 1024, 768};
    struct Case {
        const char* what;
        bool outer;  // true: FitFrame (the whole outer rectangle); false: FitClient (frame corner, client size)
        PixelRect given;
        PixelRect available;
        PixelRect placed;  // frame's top-left, client size
    };
    // A frame reaching 50 + 29 + 691 + 2 = 772 runs 4 rows past 768, so it moves up to 46. One
    // reaching 300 + 2 + 900 + 2 = 1204 moves left by 180, to 120. A client area too large for the
    // area shrinks to 1024 - 4 = 1020 by 768 - 31 = 737, or 738 - 31 = 707 below a panel. With an
    // empty available area the input is returned unchanged.
    const Case cases[] = {
        {"client corner at (0,0)", false, {0, 0, 986, 715}, screen, {0, 0, 986, 715}},
        {"above and left of the screen", false, {-40, -20, 600, 400}, screen, {0, 0, 600, 400}},
        {"four pixels below the screen", false, {8, 50, 900, 691}, screen, {8, 46, 900, 691}},
        {"past the right edge", false, {300, 10, 900, 500}, screen, {120, 10, 900, 500}},
        {"wider and taller than the screen", false, {14, 66, 1059, 760}, screen, {0, 0, 1020, 737}},
        {"below a panel", false, {0, 0, 600, 400}, {0, 30, 1024, 738}, {0, 30, 600, 400}},
        {"the whole screen, client-sized", false, {0, 0, 1020, 737}, screen, {0, 0, 1020, 737}},
        {"no screen known", false, {-2, -29, 600, 400}, {}, {-2, -29, 600, 400}},
        {"outer past the bottom", true, {0, 100, 1024, 768}, screen, {0, 0, 1020, 737}},
        {"outer larger than the area", true, {0, 0, 1280, 1024}, {0, 30, 1024, 738}, {0, 30, 1020, 707}},
    };
    for (const Case& c : cases) {
        const PixelRect p = c.outer ? FitFrame(c.given, titled, c.available) : FitClient(c.given, titled, c.available);
        EXPECT_EQ(p.left, c.placed.left) << c.what;
        EXPECT_EQ(p.top, c.placed.top) << c.what;
        EXPECT_EQ(p.width, c.placed.width) << c.what;
        EXPECT_EQ(p.height, c.placed.height) << c.what;
        // An empty available area gives no bounds to test, which is the "no screen known" case.
        if (c.available.width > 0) {
            // The frame drawn around the client area lies inside the available area.
            EXPECT_GE(p.left, c.available.left) << c.what;
            EXPECT_GE(p.top, c.available.top) << c.what;
            EXPECT_LE(p.left + titled.left + p.width + titled.right, c.available.left + c.available.width) << c.what;
            EXPECT_LE(p.top + titled.top + p.height + titled.bottom, c.available.top + c.available.height) << c.what;
        }
    }
}

}  // namespace
}  // namespace veltrano
