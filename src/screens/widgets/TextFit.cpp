/*
 * Every cut is made at a grapheme boundary found by QTextBoundaryFinder. FitText and LettersBefore
 * serve the caption fitting in RowLayout. CodePointCount and LettersWithinCodePoints count code
 * points rather than UTF-16 units, matching the database's lengths.
 */
#include "screens/widgets/TextFit.h"

#include <QTextBoundaryFinder>

namespace veltrano {

// The whole text is tried first, then each boundary walking back from the end, so `fits` runs at
// most once per letter plus once. "Anna" with room for three letters tries "Anna" and then "Ann",
// and returns 3.
qsizetype FittingTextLength(const QString& text, const FitsText& fits) {
    if (fits(text)) return text.size();
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    letters.toEnd();
    qsizetype n = letters.toPreviousBoundary();
    while (n > 0 && !fits(text.left(n))) n = letters.toPreviousBoundary();
    // toPreviousBoundary gives -1 once no boundary is left, which this clamps to 0.
    return std::max<qsizetype>(n, 0);
}

QString FitText(const QString& text, const FitsText& fits) {
    return text.left(FittingTextLength(text, fits));
}

qsizetype LettersBefore(const QString& text, qsizetype end, int count) {
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    letters.setPosition(end);
    qsizetype at = end;
    // The walk back stops early at the text's start, so it never goes below 0.
    for (int i = 0; i < count && at > 0; ++i) at = letters.toPreviousBoundary();
    return std::max<qsizetype>(at, 0);
}

QString FirstLetters(const QString& text, qsizetype count) {
    if (count < 1) return QString();
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype i = 0; i < count && end >= 0 && end < text.size(); ++i) end = letters.toNextBoundary();
    // toNextBoundary gives -1 past the end; the whole text is then returned.
    return end < 0 ? text : text.left(end);
}

qsizetype CodePointCount(QStringView text) {
    qsizetype n = text.size();
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate()) --n;
    return n;
}

QString LettersWithinCodePoints(const QString& text, qsizetype codePoints) {
    if (text.size() <= codePoints) return text;  // a code point takes at least one unit
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    qsizetype used = 0;
    while (end < text.size()) {
        const qsizetype next = letters.toNextBoundary();
        if (next < 0) break;
        // With a limit of 3, "ab", then a pair-coded letter, then "c" counts 1, 2, 3 and then 4.
        // The text is cut before "c".
        used += CodePointCount(QStringView(text).sliced(end, next - end));
        if (used > codePoints) break;
        end = next;
    }
    return text.left(end);
}

}  // namespace veltrano
