#pragma once
// Window texts cut to their room by whole letters, and the gap a window keeps after a fitted
// column: every window cuts a name, a caption or a cell the same way, and a cut never leaves half
// of a letter (a lone surrogate, a mark without its letter) on screen.

#include <QString>
#include <functional>

namespace veltrano {

// Twips kept between a column of a window's list (a name, a figure) and the column after it.
inline constexpr int kListColumnGap = 90;

// Whether a text fits its room, as the caller measures it.
using FitsText = std::function<bool(const QString&)>;

// The length in UTF-16 units of the longest beginning of `text` that `fits`, ending between two
// whole letters (grapheme clusters); 0 when no letter fits.
qsizetype FittingTextLength(const QString& text, const FitsText& fits);

// The longest beginning of `text` that `fits`, cut between whole letters; "" at the least.
QString FitText(const QString& text, const FitsText& fits);

// Where the `count`th whole letter before unit `end` of `text` starts (0 when there are fewer).
qsizetype LettersBefore(const QString& text, qsizetype end, int count);

// The first `count` whole letters of `text` (all of it when it has fewer; "" for a count below 1).
QString FirstLetters(const QString& text, qsizetype count);

// The code points (Unicode characters) of `text`: what the database's length() counts of a stored
// text, and so the measure of a text column's width. A lone surrogate counts as one.
qsizetype CodePointCount(QStringView text);

// The longest beginning of `text` that ends between whole letters and holds at most `codePoints`
// code points: a text cut to a column's width without leaving half a letter ("" below 1).
QString LettersWithinCodePoints(const QString& text, qsizetype codePoints);

}  // namespace veltrano
