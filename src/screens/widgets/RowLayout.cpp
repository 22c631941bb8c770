/*
 * Pure arithmetic over ints and doubles in twips, with no Qt widgets involved. ScrollingRows calls
 * FirstRowTop, RowsShown, RowScrollBarFor, RowInView and RowTop in that order, so t0, h and the
 * pitch must be the same values for all of them. The two caption functions take the text
 * measurement as a callback and do their cutting through TextFit's whole-letter helpers.
 */
#include "screens/widgets/RowLayout.h"

#include <charconv>
#include <cmath>

#include "common/BasicMath.h"
#include "screens/widgets/TextFit.h"

namespace veltrano {

// With h = 300: ThreeQuarters gives 225, Triple gives 900 and Height gives 300.
double FirstRowTop(RowOffset offset, int h) {
    switch (offset) {
        case RowOffset::ThreeQuarters:
            return 3.0 * h / 4.0;
        case RowOffset::Triple:
            return 3.0 * h;
        case RowOffset::Height:
            break;
    }
    return h;
}

// " 7200 ,9600" gives 7200 once the spaces are trimmed. "72x,1" gives nullopt because from_chars
// stops before the end of the head.
std::optional<int> DesignHeightOfTag(std::string_view tag) {
    const auto comma = tag.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    std::string_view head = tag.substr(0, comma);
    while (!head.empty() && head.front() == ' ') head.remove_prefix(1);
    while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), value);
    if (ec != std::errc() || end != head.data() + head.size() || head.empty()) return std::nullopt;
    return value;
}

double RowLayoutFactor(int designHeight, int currentHeight) {
    // A height of 0 or less also returns 1, which avoids a division by zero. For design 9000 and
    // current 10800, the ratio is 0.833 and s is about 0.482.
    if (currentHeight <= designHeight || currentHeight <= 0) return 1.0;
    const double ratio = double(designHeight) / double(currentHeight);
    return ratio * ratio * ratio * ratio;
}

// For h = 300, gap 0.4 and s = 1, the pitch is 420.
double RowPitch(int h, double gap, double s) {
    return h * (1.0 + gap * s);
}

int RowsShown(double frameHeight, double t0, int h, double gap, double s) {
    const double pitch = RowPitch(h, gap, s);
    if (pitch <= 0 || frameHeight <= t0) return 0;
    // With frame 3000, t0 300 and pitch 420: floor(2700 / 420) = 6 rows.
    return static_cast<int>(std::floor((frameHeight - t0) / pitch));
}

RowScrollBar RowScrollBarFor(int N, int R, double t0, int h, double pitch, double barShort) {
    if (R >= N) return {};
    // For N = 10, R = 6, pitch 420, h 300 and barShort 0.5: max is 5 and height is 2520 - 150 =
    // 2370.
    return {true, N - R + 1, t0, pitch * R - barShort * h};
}

bool RowInView(int i, int v, int R) {
    return v <= i && i <= v + R - 1;
}

int RowTop(double t0, double pitch, int i, int v) {
    // For t0 300, pitch 420, i = 3 and v = 1, the top is 300 + 840 = 1140.
    return static_cast<int>(RoundHalfEven(t0 + pitch * (i - v)));
}

QString FitRowCaption(const QString& caption, double rowWidth, double m, const TextWidthFn& width) {
    return FitText(caption, [&](const QString& s) { return rowWidth - m >= width(s); });
}

QString FitFromCaption(const QString& caption, double labelWidth, const TextWidthFn& width) {
    const double room = labelWidth - 30;
    if (room >= width(caption)) return caption;
    // For '"Ann" ID#12', the '#' is at index 8. LettersBefore then steps back four letters to
    // index 4, so the tail becomes '..." ID#12' and the head starts as '"Ann'.
    const qsizetype hash = caption.indexOf('#');  // k - 1
    if (hash < 0 || hash + 1 < 5) return caption;
    const qsizetype from = LettersBefore(caption, hash, 4);
    const QString tail = "..." + caption.mid(from);
    QString head = caption.left(from);
    // The start is shortened only when the tail fits. Its width is rounded to a whole twip first,
    // so every trial of the head is checked against the same sum.
    if (room >= width(tail)) {
        const double tailWidth = RoundHalfEven(width(tail));
        head = FitText(head, [&](const QString& s) { return room >= tailWidth + width(s); });
    }
    return head + tail;
}

}  // namespace veltrano
