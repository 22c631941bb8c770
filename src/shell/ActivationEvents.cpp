#include "shell/ActivationEvents.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace veltrano {
namespace {

// Watches the application's activation events on behalf of one window; owned by that window.
class ActivationFilter final : public QObject {
public:
    ActivationFilter(QtFormHost& host, QWidget* window, std::function<void()> onActivate,
                     std::function<void()> onDeactivate)
        : QObject(window),
          m_host(host),
          m_window(window),
          m_onActivate(std::move(onActivate)),
          m_onDeactivate(std::move(onDeactivate)) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate || !watched->isWidgetType()) return false;
        auto* activated = static_cast<QWidget*>(watched);
        if (!activated->isWindow()) return false;
        if (activated == m_window) {
            if (!m_active) {
                m_active = true;
                // The window left behind hears of it first: its Deactivate runs in this same event,
                // this window's Activate once the event has been delivered to everyone, unless the
                // window has been closed by then (its Activate would act on a window no one sees,
                // and could hide or reopen the windows that took over from it).
                if (m_onActivate) {
                    const auto run = [this] {
                        if (m_window->isVisible()) m_onActivate();
                    };
                    QMetaObject::invokeMethod(this, run, Qt::QueuedConnection);
                }
            }
        } else if (m_active && isProgramWindow(activated)) {
            m_active = false;
            if (m_onDeactivate) m_onDeactivate();
        }
        return false;
    }

private:
    // A window opened by name; message boxes and helper windows are not.
    bool isProgramWindow(QWidget* w) const {
        const QByteArray name = w->objectName().toUtf8();
        return !name.isEmpty() && m_host.widget(std::string_view(name.constData(), std::size_t(name.size()))) == w;
    }

    QtFormHost& m_host;
    QWidget* m_window;
    std::function<void()> m_onActivate;
    std::function<void()> m_onDeactivate;
    bool m_active = false;
};

}  // namespace

void WatchActivation(QtFormHost& host, QWidget* window, std::function<void()> onActivate,
                     std::function<void()> onDeactivate) {
    new ActivationFilter(host, window, std::move(onActivate), std::move(onDeactivate));
}

}  // namespace veltrano
