#include "screens/widgets/TextFit.h"

#include <QTextBoundaryFinder>

namespace veltrano {

qsizetype FittingTextLength(const QString& text, const FitsText& fits) {
    if (fits(text)) return text.size();
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    letters.toEnd();
    qsizetype n = letters.toPreviousBoundary();
    while (n > 0 && !fits(text.left(n))) n = letters.toPreviousBoundary();
    return std::max<qsizetype>(n, 0);
}

QString FitText(const QString& text, const FitsText& fits) {
    return text.left(FittingTextLength(text, fits));
}

qsizetype LettersBefore(const QString& text, qsizetype end, int count) {
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    letters.setPosition(end);
    qsizetype at = end;
    for (int i = 0; i < count && at > 0; ++i) at = letters.toPreviousBoundary();
    return std::max<qsizetype>(at, 0);
}

}  // namespace veltrano
