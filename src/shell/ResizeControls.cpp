#include "shell/ResizeControls.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "shell/Relayout.h"

namespace veltrano {
namespace {

// Fonts turn bold on a screen wider than this many twips.
constexpr int kWideScreenTwips = 17280;

QList<QWidget*> NamedControls(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Qt's own inner widgets (a spin box's line edit, a scroll area's viewport) are no controls.
        if (!name.isEmpty() && !name.startsWith("qt_")) controls.append(w);
    }
    return controls;
}

bool WideScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->geometry().width() * kTwipsPerPixel > kWideScreenTwips;
}

int PixelsFor(int twips) {
    return (twips + kTwipsPerPixel - 1) / kTwipsPerPixel;
}

// The font the re-layout gives `control` for a window of w x h twips designed W x H, from the
// design font in the control's tag; nothing for a control without one.
void ApplyTaggedFont(QWidget* control, int w, int h, int W, int H, bool wide) {
    auto design = ParseControlTag(control->property(kTagProperty).toString().toStdString());
    if (!design) return;
    QFont f = control->font();
    FontChoice current{f.family().toStdString(), static_cast<int>(std::lround(f.pointSizeF())), f.bold()};
    FontChoice next = ChooseFont(*design, current, w, h, W, H, wide);
    // A "Small Fonts" control keeps its size and name exactly (6.75 must not become 7): only its weight follows.
    if (design->name != "Small Fonts") {
        f.setFamily(QString::fromStdString(next.name));
        if (next.size > 0) f.setPointSize(next.size);
    }
    f.setBold(next.bold);
    control->setFont(f);
}

void WriteControlTag(QWidget* control) {
    const QFont f = control->font();
    if (f.pointSizeF() <= 0) return;  // a pixel-sized font has no design size in points
    DesignFont design{f.family().toStdString(), f.pointSizeF(), f.bold()};
    control->setProperty(kTagProperty, QString::fromStdString(FormatControlTag(design)));
}

class RelayoutFilter final : public QObject {
public:
    RelayoutFilter(QWidget* window, AppState& app) : QObject(window), m_app(app) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* window = static_cast<QWidget*>(watched);
            if (!window->isMinimized()) ResizeControls(window, m_app);
        }
        return false;
    }

private:
    AppState& m_app;
};

}  // namespace

void SetDesignTag(QWidget* window, int H, int W) {
    window->setProperty(kTagProperty, QString("%1,%2").arg(H).arg(W));
}

void SetDesignPosition(QWidget* window, int top, int left) {
    window->move(left / kTwipsPerPixel, top / kTwipsPerPixel);
}

void WriteControlTags(QWidget* window) {
    for (QWidget* control : NamedControls(window)) WriteControlTag(control);
}

void FollowRelayout(QWidget* control) {
    auto tag = ParseWindowTag(control->window()->property(kTagProperty).toString().toStdString());
    // Before the first opening the opening itself writes the tags of every control, this one included.
    if (!tag || tag->fieldCount < 4 || tag->H == 0 || tag->W == 0 || tag->scaleX == 0 || tag->scaleY == 0) return;
    const int w = static_cast<int>(std::lround(tag->scaleX * tag->W));
    const int h = static_cast<int>(std::lround(tag->scaleY * tag->H));
    const bool wide = WideScreen();
    QList<QWidget*> controls = NamedControls(control);
    if (!control->objectName().isEmpty()) controls.prepend(control);
    for (QWidget* c : controls) {
        WriteControlTag(c);
        ApplyTaggedFont(c, w, h, tag->W, tag->H, wide);
    }
}

void ResizeControls(QWidget* window, AppState& app) {
    auto tag = ParseWindowTag(window->property(kTagProperty).toString().toStdString());
    if (!tag || tag->fieldCount < 4) return;
    const int H = tag->H;
    const int W = tag->W;
    if (H == 0 || W == 0 || tag->scaleX == 0 || tag->scaleY == 0) return;

    const int w = window->width() * kTwipsPerPixel;
    const int h = window->height() * kTwipsPerPixel;
    if (auto fix = FloorOfSize(w, h, W, H)) {
        if (fix->width)
            window->resize(PixelsFor(fix->value), window->height());
        else
            window->resize(window->width(), PixelsFor(fix->value));
        return;
    }
    window->setProperty(kTagProperty, QString::fromStdString(FormatWindowTag(H, W, double(w) / W, double(h) / H)));

    const bool wide = WideScreen();
    for (QWidget* control : NamedControls(window)) ApplyTaggedFont(control, w, h, W, H, wide);

    if (window->objectName() == "frmVT00_Menu") {
        app.nScreenWidth = w;
        app.nScreenHeight = h;
        app.dScaleX = w / double(kDesignScreenWidth);
        app.dScaleY = h / double(kDesignScreenHeight);
    }
}

void RelayoutOnResize(QWidget* window, AppState& app) {
    window->installEventFilter(new RelayoutFilter(window, app));
}

}  // namespace veltrano
