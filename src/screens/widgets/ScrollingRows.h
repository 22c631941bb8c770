#pragma once
// The column of rows inside a frame that several set-up windows share: one check box or option
// button per row, optionally with two text boxes beside it, and the vertical scroll bar VScroll1
// that moves them one row at a time. The window creates the rows and sets their captions and
// values (captions through PlainCaption); this places them for the frame's size and the bar's
// position and shortens their captions.

#include <QObject>
#include <vector>

#include "screens/widgets/RowLayout.h"

class QAbstractButton;
class QScrollBar;
class QWidget;

namespace veltrano {

// How a row in view is shown and one out of view hidden.
enum class RowVisibility {
    Whole,          // every control of the row shown, enabled and a tab stop, or hidden, disabled, no tab stop
    CheckedBoxes,   // the button always; its text boxes only while it is checked (left as they are otherwise)
    VisibilityOnly  // only shown/hidden and tab stop; the enabled state is the window's
};

struct ScrollingRowsOptions {
    double gap = 0.4;                         // f: the gap between rows as a share of the row height
    RowOffset offset = RowOffset::Height;     // t0: the first row's offset below the frame's top
    double barShort = 0.5;                    // the bar is p x R - barShort x h high
    RowVisibility visibility = RowVisibility::Whole;
    int centreOn = 1;                         // 1 or 2: the text box whose height centres the button
};

struct ScrollingRow {
    QAbstractButton* button = nullptr;
    QWidget* text1 = nullptr;  // optional text boxes beside the button
    QWidget* text2 = nullptr;
};

class ScrollingRows final : public QObject {
    Q_OBJECT
public:
    // Rows live in `frame`; `bar` (named VScroll1 by the window) is placed at the frame's right edge.
    ScrollingRows(QWidget* frame, QScrollBar* bar, ScrollingRowsOptions options);

    // The rows 0 .. N-1, element 0 first. Run layout() afterwards.
    void setRows(std::vector<ScrollingRow> rows);
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    const ScrollingRow& row(int i) const { return m_rows.at(static_cast<std::size_t>(i)); }

    // s from the window's tag and its current outer height; false (s unchanged) when the tag
    // holds no design height.
    bool setLayoutFactorFor(const QWidget* window);
    void setLayoutFactor(double s) { m_s = s; }
    double layoutFactor() const { return m_s; }

    // The layout step: h and R from the frame and row 0, the bar shown with its range or hidden
    // (back at 0), then the rows placed for the bar's value.
    void layout();
    // The scroll step: rows in view placed at their tops, the others hidden.
    void scroll();
    // Shortens every row's caption until it fits the row's width less m twips; m defaults to the
    // width of "MMa" in the rows' font. Captions are users' texts set through PlainCaption: they
    // are measured and cut as shown and stay plain.
    void fitCaptions();
    void fitCaptions(double m);

    int rowHeight() const { return m_h; }   // h, twips
    int rowsShown() const { return m_R; }   // R
    double pitch() const;

private:
    void showRow(const ScrollingRow& row, int topTwips);
    void hideRow(const ScrollingRow& row);

    QWidget* m_frame;
    QScrollBar* m_bar;
    ScrollingRowsOptions m_options;
    std::vector<ScrollingRow> m_rows;
    double m_s = 1.0;
    int m_h = 0;
    int m_R = 0;
};

}  // namespace veltrano
