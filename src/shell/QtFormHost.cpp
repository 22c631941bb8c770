#include "shell/QtFormHost.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "shell/Relayout.h"
#include "shell/ResizeControls.h"

namespace veltrano {
namespace {

// Set on a dialog while it is shown modally: exec() would destroy a dialog that is deleted on
// close, so the attribute is lifted for that time and the dialog stays loaded.
constexpr char kInModalProperty[] = "veltranoInModal";

double Twips(int pixels) {
    return double(pixels) * kTwipsPerPixel;
}
int Pixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

// Ends a local event loop when the watched window is hidden or destroyed.
class HideWatcher final : public QObject {
public:
    HideWatcher(QWidget* window, QEventLoop& loop) : m_loop(loop) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) m_loop.quit();
        return false;
    }

private:
    QEventLoop& m_loop;
};

// Set on a window while the host unloads it: the host's own closing is never refused.
constexpr char kUnloadingProperty[] = "veltranoUnloading";

// Refuses to close a window while a modal window above it (a picker, a question) is still open:
// the modal window's caller waits inside the closing window's code, and would return into a
// window that is gone. Input cannot reach a window under a modal one, but a button pressed from
// code or through the accessibility bus can.
class CloseGuard final : public QObject {
public:
    explicit CloseGuard(QWidget* window) : QObject(window), m_w(window) { window->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_w || event->type() != QEvent::Close || m_w->property(kUnloadingProperty).toBool())
            return false;
        const QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_w) return false;
        event->ignore();
        return true;
    }

private:
    QWidget* m_w;
};

// Places a window and keeps its frame, title bar included, inside the screen's available area.
// A window manager gives a window its frame only after the window is mapped, and may move the
// frame then (some put the frame where the client area was asked to be). So the placement is made
// again whenever the frame differs from the one it was made with, and whenever the window system
// reports the frame outside the available area, until it is inside: a few times at most for each
// placement, so that a manager that keeps its own place never starts a loop of moves. A place or
// size the user gives the window afterwards stands.
class FrameFit final : public QObject {
public:
    // `rect` is the whole outer rectangle counted from the available area's top-left (`outer`), or
    // the frame's top-left on the screen with the client area's size.
    struct Request {
        PixelRect rect;
        bool outer = false;
    };

    explicit FrameFit(QWidget* window) : QObject(window), m_w(window) { window->installEventFilter(this); }
    void place(const Request& request) {
        m_request = request;
        m_corrections = 0;
        m_settled = false;
        apply();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
                // A window that exists before it is shown keeps its client area where it was put
                // and gets its frame later without moving: its first exposure is the first moment
                // the frame is known for certain.
                if (watched == m_w && m_w->windowHandle() && m_w->windowHandle() != m_handle) {
                    m_handle = m_w->windowHandle();
                    m_handle->installEventFilter(this);
                }
                check();
                break;
            case QEvent::Expose:
            case QEvent::WindowActivate:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowStateChange:
                check();
                break;
            default:
                break;
        }
        return false;
    }

private:
    // Placements made again for one request because the frame was found outside: enough for a
    // manager that moves the frame once more after framing it, few enough to end any loop.
    static constexpr int kMostCorrections = 3;

    // The frame the window system last told for a window of this program.
    static FrameMargins& LastFrame() {
        static FrameMargins frame;
        return frame;
    }

    bool normal() const {
        return !(m_w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    }
    FrameMargins margins() const {
        const QRect frame = m_w->frameGeometry();
        const QRect client = m_w->geometry();
        return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                frame.bottom() - client.bottom()};
    }
    PixelRect available() const {
        const QScreen* screen = m_w->screen() ? m_w->screen() : QGuiApplication::primaryScreen();
        if (!screen) return {};
        const QRect a = screen->availableGeometry();
        return {a.left(), a.top(), a.width(), a.height()};
    }
    bool frameInside() const {
        const PixelRect a = available();
        if (a.width <= 0 || a.height <= 0) return true;
        return QRect(a.left, a.top, a.width, a.height).contains(m_w->frameGeometry());
    }
    void check() {
        if (m_applying || !normal()) return;
        if (margins() != m_margins) {
            // A new frame: the manager may still move it, so it is watched again.
            m_settled = false;
            apply();
        } else if (!m_settled && m_w->isVisible()) {
            if (frameInside()) {
                m_settled = true;
            } else if (m_corrections < kMostCorrections) {
                ++m_corrections;
                apply();
            }
        }
    }
    void apply() {
        m_applying = true;
        m_margins = margins();
        // A window system that has not told a frame yet (or never tells it, as some managers
        // leave a framed window's frame unreported) gets the frame it gave the windows before.
        const bool told = m_margins.top > 0 && m_margins.left >= 0 && m_margins.right >= 0 && m_margins.bottom >= 0;
        if (told) LastFrame() = m_margins;
        const FrameMargins frame = told ? m_margins : LastFrame();
        // A shown window never becomes smaller than its least size, so its frame is fitted at that
        // size: moved in by all of it, not only by the part a smaller window would have had.
        const QSize least = m_w->isVisible() ? m_w->minimumSize().expandedTo(m_w->minimumSizeHint()) : QSize();
        PixelRect wanted = m_request.rect;
        const int frameWidth = m_request.outer ? frame.left + frame.right : 0;
        const int frameHeight = m_request.outer ? frame.top + frame.bottom : 0;
        wanted.width = std::max(wanted.width, least.width() + frameWidth);
        wanted.height = std::max(wanted.height, least.height() + frameHeight);
        const PixelRect fit =
            m_request.outer ? FitFrame(wanted, frame, available()) : FitClient(wanted, frame, available());
        // The client area is placed, not the frame: a frame position is taken by some managers for
        // the client's when the window system's frame is not known yet.
        m_w->setGeometry(fit.left + frame.left, fit.top + frame.top, fit.width, fit.height);
        m_applying = false;
    }

    QWidget* m_w;
    QPointer<QWindow> m_handle;
    Request m_request;
    FrameMargins m_margins;
    int m_corrections = 0;
    bool m_settled = false;  // the frame has been seen inside since the last placement
    bool m_applying = false;
};

class QtFormWindow final : public FormWindow {
public:
    explicit QtFormWindow(QWidget* w) : m_w(w) {}

    std::string tag() const override { return m_w->property(kTagProperty).toString().toStdString(); }
    void setTag(const std::string& tag) override { m_w->setProperty(kTagProperty, QString::fromStdString(tag)); }
    void writeControlTags() override { WriteControlTags(m_w); }
    TwipRect geometry() const override {
        return {Twips(m_w->y()), Twips(m_w->x()), Twips(m_w->width()), Twips(m_w->height())};
    }
    // The form opener's places differ in how they are counted; the fitting into the screen is
    // the same for every window.
    void place(const TwipRect& r) override { fit({PixelsOf(r), false}); }
    void placeOuter(const TwipRect& r) override { fit({PixelsOf(r), true}); }
    WindowState windowState() const override {
        if (m_w->isMinimized()) return WindowState::Minimized;
        if (m_w->isMaximized()) return WindowState::Maximized;
        return WindowState::Normal;
    }
    void setNormalState() override {
        const Qt::WindowStates state = m_w->windowState();
        if (state & (Qt::WindowMinimized | Qt::WindowMaximized))
            m_w->setWindowState(state & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    }
    void showModeless() override {
        m_w->show();
        m_w->raise();
        m_w->activateWindow();
    }
    void showModal() override {
        if (auto* dialog = qobject_cast<QDialog*>(m_w)) {
            QPointer<QDialog> guard = dialog;
            const bool unloadOnClose = dialog->testAttribute(Qt::WA_DeleteOnClose);
            dialog->setAttribute(Qt::WA_DeleteOnClose, false);
            dialog->setProperty(kInModalProperty, true);
            dialog->exec();
            if (guard) {
                guard->setProperty(kInModalProperty, false);
                guard->setAttribute(Qt::WA_DeleteOnClose, unloadOnClose);
            }
            return;
        }
        QPointer<QWidget> guard = m_w;
        QEventLoop loop;
        HideWatcher watcher(m_w, loop);
        QObject::connect(m_w, &QObject::destroyed, &loop, &QEventLoop::quit);
        m_w->setWindowModality(Qt::ApplicationModal);
        m_w->show();
        loop.exec();
        if (guard) guard->removeEventFilter(&watcher);
    }

private:
    static PixelRect PixelsOf(const TwipRect& r) {
        return {Pixels(r.left), Pixels(r.top), Pixels(r.width), Pixels(r.height)};
    }
    void fit(const FrameFit::Request& request) {
        if (!m_fit) m_fit = new FrameFit(m_w);
        m_fit->place(request);
    }

    QWidget* m_w;
    FrameFit* m_fit = nullptr;  // owned by the window
};

}  // namespace

QtFormHost::~QtFormHost() {
    auto loaded = std::move(m_loaded);
    for (auto& [name, entry] : loaded) delete entry.widget.data();
}

void QtFormHost::registerForm(const std::string& name, FormFactory factory) {
    m_factories[name] = std::move(factory);
}

bool QtFormHost::isRegistered(std::string_view name) const {
    return m_factories.find(name) != m_factories.end();
}

QtFormHost::Loaded* QtFormHost::find(std::string_view name) {
    auto it = m_loaded.find(name);
    if (it == m_loaded.end()) return nullptr;
    QWidget* w = it->second.widget.data();
    // Qt clears WA_DeleteOnClose when a close is accepted and the window waits for deletion:
    // such a window is already unloaded.
    if (!w || (!w->testAttribute(Qt::WA_DeleteOnClose) && !w->property(kInModalProperty).toBool())) {
        m_loaded.erase(it);
        return nullptr;
    }
    return &it->second;
}

QWidget* QtFormHost::widget(std::string_view name) {
    Loaded* entry = find(name);
    return entry ? entry->widget.data() : nullptr;
}

FormWindow* QtFormHost::loadedForm(std::string_view name) {
    Loaded* entry = find(name);
    return entry ? entry->window.get() : nullptr;
}

Result<FormWindow*> QtFormHost::loadForm(std::string_view name) {
    if (FormWindow* w = loadedForm(name)) return w;
    auto factory = m_factories.find(name);
    if (factory == m_factories.end())
        return Error{0, "The window \"" + std::string(name) + "\" is not available in this version."};
    QWidget* w = factory->second();
    if (w->objectName().isEmpty()) w->setObjectName(QString::fromUtf8(name.data(), int(name.size())));
    w->setAttribute(Qt::WA_DeleteOnClose);
    RelayoutOnResize(w, m_app);
    new CloseGuard(w);
    auto& entry = m_loaded[std::string(name)];
    entry.widget = w;
    entry.window = std::make_unique<QtFormWindow>(w);
    return entry.window.get();
}

void QtFormHost::unloadForm(std::string_view name) {
    Loaded* entry = find(name);
    if (!entry) return;
    QPointer<QWidget> w = entry->widget;
    m_loaded.erase(m_loaded.find(name));
    w->setProperty(kUnloadingProperty, true);
    w->close();  // the window's closing handlers
    if (w) {
        w->hide();
        w->deleteLater();
    }
}

}  // namespace veltrano
