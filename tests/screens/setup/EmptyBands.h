#pragma once
// How a frame's height is used: the tallest horizontal strip of its inside that no shown control
// reaches, the strips above the first and below the last control included. A window laid out for
// people spreads its controls without such empty bands.

#include <QFontMetrics>
#include <QGroupBox>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

namespace veltrano::test {

inline int TallestEmptyBand(const QWidget* frame) {
    std::vector<std::pair<int, int>> spans;
    for (const QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible()) spans.emplace_back(child->y(), child->y() + child->height());
    std::sort(spans.begin(), spans.end());
    // A frame's caption stands above its inside.
    int reached = frame->contentsRect().top();
    if (const auto* box = qobject_cast<const QGroupBox*>(frame); box && !box->title().isEmpty())
        reached = std::max(reached, QFontMetrics(box->font()).height());
    int tallest = 0;
    for (const auto& [top, bottom] : spans) {
        tallest = std::max(tallest, top - reached);
        reached = std::max(reached, bottom);
    }
    return std::max(tallest, frame->contentsRect().bottom() - reached);
}

}  // namespace veltrano::test
