#pragma once
// Places a window's controls at their design rectangles (twips), scaled with the window: a control
// keeps its share of the reference width and height as the window grows or shrinks, so the window
// looks as designed at every size.

#include <QRect>
#include <QWidget>
#include <vector>

namespace veltrano {

class DesignPlacement {
public:
    // Rectangles are relative to the control's parent, in twips of a client area `refWidth` x
    // `refHeight` twips.
    DesignPlacement(QWidget* window, int refWidth, int refHeight)
        : m_window(window), m_refWidth(refWidth), m_refHeight(refHeight) {}

    void add(QWidget* control, int left, int top, int width, int height) {
        m_items.push_back({control, left, top, width, height});
    }
    // The scales of the window's current size.
    double scaleX() const { return m_window->width() * 15.0 / m_refWidth; }
    double scaleY() const { return m_window->height() * 15.0 / m_refHeight; }
    // Moves and sizes every control for the window's current size.
    void apply() const {
        const double sx = scaleX();
        const double sy = scaleY();
        for (const Item& i : m_items) {
            const int x = Px(i.left * sx);
            const int y = Px(i.top * sy);
            i.control->setGeometry(x, y, Px((i.left + i.width) * sx) - x, Px((i.top + i.height) * sy) - y);
        }
    }
    // Twips to whole pixels.
    static int Px(double twips) { return static_cast<int>(twips / 15.0 + 0.5); }

private:
    struct Item {
        QWidget* control;
        int left;
        int top;
        int width;
        int height;
    };
    QWidget* m_window;
    int m_refWidth;
    int m_refHeight;
    std::vector<Item> m_items;
};

}  // namespace veltrano
