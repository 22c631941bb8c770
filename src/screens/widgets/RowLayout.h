#pragma once
// The arithmetic of the scrolling check-box rows that several set-up windows show in a frame:
// how many rows fit, the scroll bar's range and place, which rows are in view and where, and how
// captions are shortened to fit. Sizes are twips (15 a pixel), relative to the frame. Pure
// functions; ScrollingRows applies them to Qt controls.

#include <QString>
#include <functional>
#include <optional>
#include <string_view>

namespace veltrano {

// The first row's offset below the frame's top, as a multiple of the row height h.
enum class RowOffset { Height, ThreeQuarters, Triple };
double FirstRowTop(RowOffset offset, int h);

// The design height of a window tag "H,W[,...]": the whole number before the first comma;
// nullopt when there is no comma or no number before it.
std::optional<int> DesignHeightOfTag(std::string_view tag);

// The layout factor s: (design height / current height) to the fourth power once the window is
// taller than designed, else 1 (0.0625 at twice the design height).
double RowLayoutFactor(int designHeight, int currentHeight);

// The row pitch p = h x (1 + f x s), kept in floating point.
double RowPitch(int h, double gap, double s);

// R: how many rows of height h fit below t0 in a frame `frameHeight` high (rounded down; 0 when
// none, also for a frame shorter than t0 or a row height of 0).
int RowsShown(double frameHeight, double t0, int h, double gap, double s);

// The vertical scroll bar of N rows of which R are shown. Visible only when R < N; then its Max is
// N - R + 1 (the last position leaves the last slot empty), its top t0 and its height
// p x R - barShort x h. Min is always 0.
struct RowScrollBar {
    bool visible = false;
    int max = 0;
    double top = 0;
    double height = 0;
};
RowScrollBar RowScrollBarFor(int N, int R, double t0, int h, double pitch, double barShort);

// Row i is in view at scroll position v when v <= i <= v + R - 1.
bool RowInView(int i, int v, int R);
// Its top: t0 + p x (i - v), rounded to the nearest twip, halves to even.
int RowTop(double t0, double pitch, int i, int v);

// The width of a text in twips, in the font the caller measures with.
using TextWidthFn = std::function<double(const QString&)>;

// Drops the caption's last letter while rowWidth - m < its width (never below ""); no ellipsis.
QString FitRowCaption(const QString& caption, double rowWidth, double m, const TextWidthFn& width);

// Fits a caption of the form '"name" ID#12' into a label `labelWidth` wide (2 pixels of margin,
// 30 twips): when it does not fit, keeps "..." and the four letters before the first "#" and
// everything after it, and as much of the start as still fits. A caption without "#", or with it
// among its first four characters, is left as it is; so is the start when the tail alone does not fit.
QString FitFromCaption(const QString& caption, double labelWidth, const TextWidthFn& width);

}  // namespace veltrano
