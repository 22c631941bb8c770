/*
 * Places a frame's rows for its size and the scroll bar's value. The constructor sets the bar up
 * hidden and makes every change of its value run scroll(). The window calls setRows, optionally
 * setLayoutFactorFor, then layout(). layout() derives h, R and the bar's range from row 0 and the
 * frame, and scroll() uses those stored values. Scroll therefore depends on layout having run
 * since the rows, the frame size or s last changed. Arithmetic is done in twips, and only Qt
 * geometry is in pixels.
 */
#include "screens/widgets/ScrollingRows.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "common/BasicMath.h"
#include "shell/AppState.h"
#include "shell/Controls.h"
#include "shell/ResizeControls.h"

namespace veltrano {
namespace {

// For example, 20 pixels become 300 twips.
int Twips(int pixels) {
    return pixels * kTwipsPerPixel;
}
// Rounds halves to even, so 1140 twips become 76 pixels.
int Pixels(double twips) {
    return static_cast<int>(RoundHalfEven(twips / kTwipsPerPixel));
}

// StrongFocus takes focus by Tab and by click; NoFocus drops the control from the tab order.
void SetTabStop(QWidget* w, bool on) {
    w->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

}  // namespace

ScrollingRows::ScrollingRows(QWidget* frame, QScrollBar* bar, ScrollingRowsOptions options)
    : QObject(frame), m_frame(frame), m_bar(bar), m_options(options) {
    m_bar->setOrientation(Qt::Vertical);
    m_bar->setSingleStep(1);
    // With a page step of 1, a click in the trough also moves exactly one row.
    m_bar->setPageStep(1);
    m_bar->setMinimum(0);
    m_bar->setMaximum(0);
    m_bar->hide();
    connect(m_bar, &QScrollBar::valueChanged, this, [this] { scroll(); });
}

void ScrollingRows::setRows(std::vector<ScrollingRow> rows) {
    m_rows = std::move(rows);
}

bool ScrollingRows::setLayoutFactorFor(const QWidget* window) {
    const auto design = DesignHeightOfTag(window->property(kTagProperty).toString().toStdString());
    if (!design) return false;
    // The outer frame height, including the title bar, is compared with the design height.
    m_s = RowLayoutFactor(*design, Twips(window->frameGeometry().height()));
    return true;
}

double ScrollingRows::pitch() const {
    return RowPitch(m_h, m_options.gap, m_s);
}

void ScrollingRows::layout() {
    // With no rows, h stays 0, which makes the pitch and R 0. RowScrollBarFor(0, 0) then hides the
    // bar.
    m_h = 0;
    if (!m_rows.empty()) {
        const ScrollingRow& first = m_rows.front();
        // h is the tallest of row 0's controls; the other rows are assumed to match it.
        m_h = Twips(first.button->height());
        if (first.text1) m_h = std::max(m_h, Twips(first.text1->height()));
        if (first.text2) m_h = std::max(m_h, Twips(first.text2->height()));
    }
    const double t0 = FirstRowTop(m_options.offset, m_h);
    m_R = RowsShown(Twips(m_frame->height()), t0, m_h, m_options.gap, m_s);
    const RowScrollBar range = RowScrollBarFor(rowCount(), m_R, t0, m_h, pitch(), m_options.barShort);
    if (range.visible) {
        const int width = m_bar->sizeHint().width();
        // The bar sits 2 pixels inside the frame's right edge. Its height has a floor of 1 pixel
        // because R = 0 with N > 0 gives a negative height.
        m_bar->setGeometry(m_frame->width() - width - 2, Pixels(range.top), width, std::max(1, Pixels(range.height)));
        m_bar->setMinimum(0);
        // A value beyond the new range is brought back by Qt, which runs the scroll step once.
        m_bar->setMaximum(range.max);
        m_bar->setEnabled(true);
        m_bar->show();
        // This runs even when the value was unchanged and Qt emitted nothing, so the rows are
        // always placed once.
        scroll();
        return;
    }
    m_bar->hide();
    m_bar->setEnabled(false);
    if (m_bar->value() != 0)
        m_bar->setValue(0);  // its valueChanged runs the scroll step
    else
        scroll();
}

// With R = 6 and v = 2, rows 2 to 7 are shown with row 2 at t0, and every other row is hidden.
void ScrollingRows::scroll() {
    const int v = m_bar->value();
    const double t0 = FirstRowTop(m_options.offset, m_h);
    const double p = pitch();
    for (int i = 0; i < rowCount(); ++i) {
        const ScrollingRow& row = m_rows[static_cast<std::size_t>(i)];
        if (RowInView(i, v, m_R))
            showRow(row, RowTop(t0, p, i, v));
        else
            hideRow(row);
    }
}

void ScrollingRows::showRow(const ScrollingRow& row, int topTwips) {
    const int top = Pixels(topTwips);
    // A centreOn of 2 picks text2; any other value picks text1. If the chosen box is absent, the
    // button is aligned to the top instead.
    QWidget* centre = m_options.centreOn == 2 ? row.text2 : row.text1;
    int buttonTop = top;
    // A 25-pixel button beside a 21-pixel box moves up 2 pixels. Integer division truncates, so a
    // 24-pixel button moves up 1.
    if (centre) buttonTop = top - (row.button->height() - centre->height()) / 2;
    row.button->move(row.button->x(), buttonTop);
    for (QWidget* text : {row.text1, row.text2})
        if (text) text->move(text->x(), top);

    auto showControl = [this](QWidget* w) {
        w->setVisible(true);
        if (m_options.visibility != RowVisibility::VisibilityOnly) w->setEnabled(true);
        SetTabStop(w, true);
    };
    showControl(row.button);
    // Under CheckedBoxes, an unchecked row's text boxes are not touched here and keep whatever
    // state hideRow or the window left them in.
    const bool texts = m_options.visibility != RowVisibility::CheckedBoxes || row.button->isChecked();
    for (QWidget* text : {row.text1, row.text2})
        if (text && texts) showControl(text);
}

void ScrollingRows::hideRow(const ScrollingRow& row) {
    // The cast gives the initializer list a single element type. Hiding does not depend on the row
    // being checked.
    for (QWidget* w : {static_cast<QWidget*>(row.button), row.text1, row.text2}) {
        if (!w) continue;
        w->setVisible(false);
        if (m_options.visibility != RowVisibility::VisibilityOnly) w->setEnabled(false);
        SetTabStop(w, false);
    }
}

void ScrollingRows::fitCaptions() {
    if (m_rows.empty()) return;
    const QFontMetricsF metrics(m_rows.front().button->font());
    // m is the width of "MMa" in twips, rounded half to even: 22.4 pixels becomes 336.
    fitCaptions(RoundHalfEven(metrics.horizontalAdvance("MMa") * kTwipsPerPixel));
}

void ScrollingRows::fitCaptions(double m) {
    if (m_rows.empty()) return;
    // Widths are measured in the font of row 0, as the rows share it.
    const QFontMetricsF metrics(m_rows.front().button->font());
    const TextWidthFn width = [&metrics](const QString& text) { return metrics.horizontalAdvance(text) * kTwipsPerPixel; };
    // A row's caption is a user's text made plain (each '&' doubled): it is measured and cut as it
    // is shown, so that a cut never splits a doubled '&' into the mark of an underlined key.
    for (const ScrollingRow& row : m_rows) {
        // "R&&D" is measured as "R&D". A cut to "R&" is then doubled back to "R&&" by
        // PlainCaption.
        const QString shown = QString(row.button->text()).replace("&&", "&");
        // Each row is fitted against its own width, in twips.
        row.button->setText(PlainCaption(FitRowCaption(shown, Twips(row.button->width()), m, width)));
    }
}

}  // namespace veltrano
