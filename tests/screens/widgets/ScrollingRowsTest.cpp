#include <gtest/gtest.h>

#include <QCheckBox>
#include <QScrollBar>
#include <QWidget>
#include <cmath>
#include <memory>
#include <vector>

#include "screens/widgets/RowLayout.h"
#include "screens/widgets/ScrollingRows.h"
#include "shell/Controls.h"
#include "shell/ResizeControls.h"

namespace veltrano {
namespace {

// A width function with fixed metrics: 100 twips a character.
double Fixed(const QString& text) {
    return 100.0 * double(text.size());
}

TEST(ScrollingRows, RowsShownPitchAndLayoutFactor) {
    struct Case {
        double frame;
        RowOffset offset;
        int h;
        double gap;
        int designHeight;
        int height;
        int rows;
    };
    const Case cases[] = {
        {6465, RowOffset::Height, 330, 0.4, 11520, 11520, 13},         // the design size
        {6465, RowOffset::Height, 330, 0.4, 11520, 5000, 13},          // lower than designed: full gap
        {6465, RowOffset::Height, 330, 0.4, 11520, 23040, 18},         // twice as tall: s = 0.0625
        {6465, RowOffset::ThreeQuarters, 330, 0.4, 11520, 11520, 13},  // t0 = 247.5
        {6465, RowOffset::Triple, 300, 0.35, 11520, 11520, 13},        // t0 = 900, p = 405
        {200, RowOffset::Height, 330, 0.4, 11520, 11520, 0},           // shorter than the first offset
    };
    for (const Case& c : cases) {
        const double s = RowLayoutFactor(c.designHeight, c.height);
        EXPECT_EQ(RowsShown(c.frame, FirstRowTop(c.offset, c.h), c.h, c.gap, s), c.rows) << c.frame << " " << c.height;
    }
    EXPECT_DOUBLE_EQ(RowLayoutFactor(11520, 23040), 0.0625);
    EXPECT_NEAR(RowLayoutFactor(10000, 12000), 0.482, 0.001);
    EXPECT_NEAR(RowLayoutFactor(10000, 15000), 0.198, 0.001);
    EXPECT_DOUBLE_EQ(RowPitch(330, 0.4, 1), 462);
    EXPECT_EQ(DesignHeightOfTag("11520,15360,1,1"), 11520);
    EXPECT_EQ(DesignHeightOfTag("11520"), std::nullopt);
    EXPECT_EQ(DesignHeightOfTag(",15360"), std::nullopt);
}

TEST(ScrollingRows, BarRangeAndRowsInView) {
    // N = 20, R = 13: Max 8; position 7 shows rows 7..19, position 8 rows 8..19 and an empty last slot.
    const double p = RowPitch(330, 0.4, 1);
    const RowScrollBar bar = RowScrollBarFor(20, 13, 330, 330, p, 0.5);
    EXPECT_TRUE(bar.visible);
    EXPECT_EQ(bar.max, 8);
    EXPECT_DOUBLE_EQ(bar.top, 330);
    EXPECT_DOUBLE_EQ(bar.height, 462 * 13 - 165);
    EXPECT_DOUBLE_EQ(RowScrollBarFor(20, 13, 330, 330, p, 0.4).height, 462 * 13 - 132);
    EXPECT_FALSE(RowScrollBarFor(13, 13, 330, 330, p, 0.5).visible);  // N = R
    EXPECT_FALSE(RowScrollBarFor(0, 13, 330, 330, p, 0.5).visible);   // N = 0
    EXPECT_EQ(RowScrollBarFor(14, 13, 330, 330, p, 0.5).max, 2);      // N = R + 1

    auto shown = [](int v) {
        std::vector<int> rows;
        for (int i = 0; i < 20; ++i)
            if (RowInView(i, v, 13)) rows.push_back(i);
        return rows;
    };
    EXPECT_EQ(shown(7).front(), 7);
    EXPECT_EQ(shown(7).back(), 19);
    EXPECT_EQ(shown(7).size(), 13u);
    EXPECT_EQ(shown(8).front(), 8);
    EXPECT_EQ(shown(8).size(), 12u);
    EXPECT_EQ(RowTop(330, p, 19, 8), 330 + 462 * 11);
    EXPECT_EQ(RowTop(0.5, 1, 0, 0), 0);  // halves to even
    EXPECT_EQ(RowTop(1.5, 1, 0, 0), 2);
}

TEST(ScrollingRows, CaptionsAreCutToTheRowWidth) {
    // Row 1000 twips wide, m = 300: 7 characters fit.
    EXPECT_EQ(FitRowCaption("Saturday nights", 1000, 300, Fixed), "Saturda");
    EXPECT_EQ(FitRowCaption("Sunday", 1000, 300, Fixed), "Sunday");
    EXPECT_EQ(FitRowCaption("Sunday", 200, 300, Fixed), "");
}

TEST(ScrollingRows, LabelCaptionIsFittedAroundTheHashMark) {
    const QString caption = "\"" + QString(40, 'N') + "\" ID# 12";
    // 2000 twips: 20 characters, less the 30 twips margin.
    const QString fitted = FitFromCaption(caption, 2030, Fixed);
    EXPECT_EQ(fitted, "\"NNNNNNNN...\" ID# 12");  // 20 characters
    EXPECT_TRUE(fitted.endsWith("\" ID# 12"));
    struct Unchanged {
        const char* what;
        QString caption;
        double width;
    };
    const Unchanged kept[] = {
        {"fits", "\"Day\" ID# 1", 2030},
        {"no hash", QString(60, 'x'), 2030},
        {"hash among the first four characters", "ab#" + QString(60, 'x'), 2030},
    };
    for (const auto& k : kept) EXPECT_EQ(FitFromCaption(k.caption, k.width, Fixed), k.caption) << k.what;
    // When even the tail does not fit, the start is kept whole.
    EXPECT_EQ(FitFromCaption(caption, 330, Fixed), "\"" + QString(40, 'N') + "...\" ID# 12");
}

// Twenty check boxes in a frame that holds 13 of them at the design size.
class ScrollingRowsFrame : public ::testing::Test {
protected:
    ScrollingRowsFrame() {
        window->setProperty(kTagProperty, "11520,15360");
        frame->setGeometry(0, 0, 300, 431);  // 6465 twips
        for (int i = 0; i < 20; ++i) {
            auto* box = new QCheckBox(QString("Call type number %1 with a long name").arg(i), frame);
            box->setGeometry(10, 22, 150, 22);  // 330 twips
            rows.push_back({box});
        }
        bar = new QScrollBar(frame);
        bar->setObjectName("VScroll1");
        list = std::make_unique<ScrollingRows>(frame, bar, ScrollingRowsOptions{});
        list->setRows(rows);
    }
    std::vector<int> visibleRows() const {
        std::vector<int> out;
        for (int i = 0; i < int(rows.size()); ++i)
            if (!rows[std::size_t(i)].button->isHidden()) out.push_back(i);
        return out;
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget* frame = new QWidget(window.get());
    QScrollBar* bar = nullptr;
    std::vector<ScrollingRow> rows;
    std::unique_ptr<ScrollingRows> list;
};

TEST_F(ScrollingRowsFrame, PlacesTheRowsForTheBarAndBringsThemBackWhenAllFit) {
    list->layout();
    EXPECT_EQ(list->rowsShown(), 13);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->maximum(), 8);
    EXPECT_EQ(visibleRows().size(), 13u);
    EXPECT_EQ(rows[12].button->y(), 392);  // 5874 twips

    bar->setValue(8);
    const auto shown = visibleRows();
    EXPECT_EQ(shown.front(), 8);
    EXPECT_EQ(shown.back(), 19);
    EXPECT_EQ(shown.size(), 12u);
    EXPECT_EQ(rows[8].button->y(), 22);
    EXPECT_FALSE(rows[3].button->isEnabled());
    EXPECT_EQ(rows[3].button->focusPolicy(), Qt::NoFocus);

    // Taller than every row needs: the bar goes and the list starts at row 0 again.
    frame->resize(300, 1000);
    list->layout();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(visibleRows().size(), 20u);
    EXPECT_EQ(rows[0].button->y(), 22);
}

TEST_F(ScrollingRowsFrame, WindowTwiceItsDesignHeightShrinksTheGap) {
    window->resize(1024, 1536);  // 23040 twips
    ASSERT_TRUE(list->setLayoutFactorFor(window.get()));
    EXPECT_DOUBLE_EQ(list->layoutFactor(), 0.0625);
    list->layout();
    EXPECT_EQ(list->rowsShown(), 18);
    window->setProperty(kTagProperty, "no design height");
    EXPECT_FALSE(list->setLayoutFactorFor(window.get()));
}

TEST_F(ScrollingRowsFrame, CaptionsStayShortAfterTheRowsWiden) {
    list->fitCaptions();
    const QString cut = rows[0].button->text();
    EXPECT_LT(cut.size(), QString("Call type number 0 with a long name").size());
    EXPECT_TRUE(QString("Call type number 0 with a long name").startsWith(cut));
    rows[0].button->resize(2000, 22);
    list->fitCaptions();
    EXPECT_EQ(rows[0].button->text(), cut);
}

// A caption is a user's name made plain: however far it is cut, it is cut as shown, and every '&'
// left in it stays doubled (a single one would mark the next character as the underlined key).
TEST_F(ScrollingRowsFrame, CaptionsWithAnAmpersandAreCutAsTheyAreShown) {
    const QString name = "Sub &<i>Office</i> & Night && Day";
    for (int width = 10; width <= 320; ++width) {
        rows[0].button->setText(PlainCaption(name));
        rows[0].button->resize(width, 22);
        list->fitCaptions();
        const QString caption = rows[0].button->text();
        const QString shown = QString(caption).replace("&&", "&");
        EXPECT_EQ(caption, PlainCaption(shown)) << width;
        EXPECT_TRUE(name.startsWith(shown)) << width;
    }
    // Wide enough, the whole name stays.
    EXPECT_EQ(rows[0].button->text(), PlainCaption(name));
}

}  // namespace
}  // namespace veltrano
