#include "screens/setup/CalendarFormatNumbers.h"

#include <algorithm>

#include "common/BasicMath.h"

namespace veltrano {

int FormatBoxNumber(const QString& text) {
    const double v = RoundHalfEven(Val(text.toStdString()));
    if (!(v >= kSmallestFormatNumber)) return kSmallestFormatNumber;  // also a value that is not a number
    if (!(v <= kLargestFormatNumber)) return kLargestFormatNumber;
    return static_cast<int>(v);
}

int MarkLineNumber(int calendar, std::span<const FormatLine> rows) {
    int highest = 0;
    for (const FormatLine& row : rows)
        if (row.calendar == calendar && row.line > 0) highest = std::max(highest, row.line);
    // The line is stored and shown as a 16-bit whole number: past the last line it stays there.
    return highest < kLargestFormatNumber ? highest + 1 : kLargestFormatNumber;
}

int FontSizePosition(int size, int first, int last) {
    return std::clamp(size, first, last) - first;
}

}  // namespace veltrano
