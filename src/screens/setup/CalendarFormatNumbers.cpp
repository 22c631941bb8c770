#include "screens/setup/CalendarFormatNumbers.h"

#include <algorithm>

#include "common/BasicMath.h"

namespace veltrano {

int FormatBoxNumber(const QString& text) {
    const double v = RoundHalfEven(Val(text.toStdString()));
    if (!(v >= -32768)) return -32768;  // also a value that is not a number
    if (!(v <= 32767)) return 32767;
    return static_cast<int>(v);
}

int MarkLineNumber(int calendar, std::span<const FormatLine> rows) {
    int highest = 0;
    for (const FormatLine& row : rows)
        if (row.calendar == calendar && row.line > 0) highest = std::max(highest, row.line);
    return highest + 1;
}

int FontSizePosition(int size, int first, int last) {
    return std::clamp(size, first, last) - first;
}

}  // namespace veltrano
