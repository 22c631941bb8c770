// Every window of the program on a screen of 1024 x 768 pixels: opened through the form opener
// beside the main menu, as the user opens it, it lies inside the screen's available area by its
// frame, never asks for more room than the area has, and shows every control whole.

#include <QAbstractScrollArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <functional>
#include <string>

#include "screens/roads/EveryWindowRig.h"

namespace veltrano::test {
namespace {

class EveryWindow : public EveryWindowRig {
protected:
    // The window's frame and every visible control of it against the available area.
    static void ExpectFits(QWidget* w, const QRect& area) {
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << "frame " << Text(frame) << " outside " << Text(area);
        // A minimum size must leave room for the frame a window manager draws (borders and a
        // 29-pixel title bar), larger than the offscreen one.
        const QSize margins = (frame.size() - w->size()).expandedTo(QSize(4, 31));
        const QSize least = w->minimumSize().expandedTo(w->minimumSizeHint()) + margins;
        EXPECT_LE(least.width(), area.width()) << "minimum size " << least.width() << "x" << least.height();
        EXPECT_LE(least.height(), area.height()) << "minimum size " << least.width() << "x" << least.height();
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (c->isWindow() || !c->isVisibleTo(w) || c->objectName().isEmpty() || c->objectName().startsWith("qt_"))
                continue;
            // Rows inside a scrolling list are the list's to show; the list itself is checked.
            if (InsideScrolledContent(c, w)) continue;
            const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
            EXPECT_TRUE(w->rect().contains(r))
                << c->objectName().toStdString() << " at " << Text(r) << " outside the client area " << Text(w->rect());
            EXPECT_GT(r.width(), 0) << c->objectName().toStdString();
            EXPECT_GT(r.height(), 0) << c->objectName().toStdString();
        }
    }
    static bool InsideScrolledContent(QWidget* c, QWidget* window) {
        for (QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(p)) return true;
        return false;
    }
    static std::string Text(const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    }
};

TEST_F(EveryWindow, OpensInsideA1024By768Screen) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QRect area = screen->availableGeometry();
    ASSERT_EQ(area.size(), QSize(1024, 768)) << "the tests' screen is the design screen";
    ASSERT_TRUE(open("frmVT00_Menu"));
    int opened = 0;
    for (const WindowRow& row : WindowTable()) {
        const std::string name(row.name);
        SCOPED_TRACE(name);
        QWidget* w = openAsTheProgram(name);
        if (!w) {
            ADD_FAILURE() << "not opened";
            continue;
        }
        ++opened;
        WindowDriver::activate(w);
        ExpectFits(w, area);
        if (name != "frmVT00_Menu") {
            for (const WindowRow& other : WindowTable())
                if (other.name != "frmVT00_Menu") host.unloadForm(other.name);
            settle();
        }
    }
    EXPECT_EQ(opened, int(WindowTable().size()));
}

}  // namespace
}  // namespace veltrano::test
