#pragma once
// Where a fixed-width text box really draws its lines, measured with the box's own text layout: a
// listing holds when every character starts on its column of the box's font, whatever script the
// names around it are written in.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/TextColumns.h"
#include "support/Installed.h"

namespace veltrano::test {

inline int ColumnsBefore(const QString& line, qsizetype index) {
    return TextColumns(line.left(index).toStdU32String());
}

// The span of `name` in `line` (the direction marks around it included): a name ends at two blanks
// in a row or at the line's end. {-1, -1} when the line does not hold the name's first five
// characters (a name may be cut in its column).
inline std::pair<qsizetype, qsizetype> NameSpan(const QString& line, const QString& name) {
    qsizetype start = line.indexOf(name.left(5));
    if (start < 0) return {-1, -1};
    qsizetype end = start;
    while (end < line.size() && !(line[end] == ' ' && end + 1 < line.size() && line[end + 1] == ' ')) ++end;
    while (start > 0 && TextColumns(line.mid(start - 1, 1).toStdU32String()) == 0) --start;
    return {start, end};
}

// Every cursor position of every line of `box` lies where its column starts (column width = the
// blank's advance, from where the first line starts), except inside the `names`, whose positions
// lie within the name's own columns. Throws NotInstalled when the boxes' font is not installed.
inline ::testing::AssertionResult ColumnsInPlace(const QPlainTextEdit* box, const QStringList& names) {
    // The boxes' Courier New is Liberation Mono here; a fallback font in its place has letters of
    // other widths, so the columns would say nothing about the listing.
    Require(MissingFontFamily("Liberation Mono", kLiberationPackage));
    const QTextDocument* doc = box->document();
    const double w = QFontMetricsF(doc->defaultFont()).horizontalAdvance(QChar(' '));
    auto xAt = [](const QTextBlock& b, qsizetype i) {
        const QTextLayout* layout = b.layout();
        return layout->position().x() + layout->lineAt(0).cursorToX(static_cast<int>(i));
    };
    const double x0 = xAt(doc->firstBlock(), 0);
    for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) {
        const QString line = b.text();
        if (line.isEmpty() || b.layout()->lineCount() == 0) continue;
        std::vector<std::pair<qsizetype, qsizetype>> spans;
        for (const QString& name : names)
            if (auto span = NameSpan(line, name); span.first >= 0) spans.push_back(span);
        for (qsizetype i = 0; i <= line.size(); ++i) {
            if (i < line.size() && line[i].isLowSurrogate()) continue;
            double low = x0 + ColumnsBefore(line, i) * w;
            double high = low;
            for (const auto& [start, end] : spans)
                if (i > start && i < end) {
                    low = x0 + ColumnsBefore(line, start) * w;
                    high = x0 + ColumnsBefore(line, end) * w;
                }
            const double x = xAt(b, i);
            if (x < low - 0.5 || x > high + 0.5)
                return ::testing::AssertionFailure()
                       << "line " << b.blockNumber() << " \"" << line.toStdString() << "\": position " << i << " at x "
                       << x << ", its column spans " << low << ".." << high;
        }
    }
    return ::testing::AssertionSuccess();
}

// The first line of `box` that holds every one of `fields` in that order lays them out left to right:
// the line starts at the box's left margin, and each field is drawn wholly left of the next.
inline ::testing::AssertionResult FieldsLeftToRight(const QPlainTextEdit* box, const QStringList& fields) {
    const QTextDocument* doc = box->document();
    auto xAt = [](const QTextBlock& b, qsizetype i) {
        const QTextLayout* layout = b.layout();
        return layout->position().x() + layout->lineAt(0).cursorToX(static_cast<int>(i));
    };
    for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) {
        const QString line = b.text();
        std::vector<qsizetype> starts;
        for (qsizetype from = 0; const QString& field : fields) {
            const qsizetype at = line.indexOf(field, from);
            if (at < 0) break;
            starts.push_back(at);
            from = at + field.size();
        }
        if (starts.size() != static_cast<std::size_t>(fields.size()) || b.layout()->lineCount() == 0) continue;
        const double lineStart = xAt(b, 0);
        const double boxStart = doc->documentMargin();
        if (std::abs(lineStart - boxStart) > 0.5)
            return ::testing::AssertionFailure() << "\"" << line.toStdString() << "\" starts at x " << lineStart
                                                 << ", the box's lines at " << boxStart;
        double previousRight = lineStart - 0.5;
        for (qsizetype f = 0; f < fields.size(); ++f) {
            double left = 1e9;
            double right = -1e9;
            for (qsizetype i = starts[f]; i <= starts[f] + fields[f].size(); ++i) {
                left = std::min(left, xAt(b, i));
                right = std::max(right, xAt(b, i));
            }
            if (left < previousRight - 0.5)
                return ::testing::AssertionFailure()
                       << "\"" << line.toStdString() << "\": " << fields[f].toStdString() << " drawn from x " << left
                       << ", left of the end of the field before it at " << previousRight;
            previousRight = right;
        }
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no line holds the fields in order";
}

// The leftmost pixel column of `w` that its own painting darkens (its outer 2 pixels, where a frame
// may be, left out); -1 when it draws nothing dark: where the text of a box really starts.
inline int LeftmostInk(QWidget* w) {
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    w->render(&image);
    for (int x = 2; x < image.width() - 2; ++x)
        for (int y = 2; y < image.height() - 2; ++y)
            if (qGray(image.pixel(x, y)) < 128) return x;
    return -1;
}

}  // namespace veltrano::test
