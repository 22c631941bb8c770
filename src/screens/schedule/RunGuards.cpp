/*
 * Supplies the guards that a run on the UI thread holds. Progress lines go into a combo box, and
 * the override cursor and the application-wide input filter last as long as their objects.
 * KeptMonth saves the session image and the store values a run changes, so KeepMonthOnFault can
 * put them back when a run throws.
 */
#include "screens/schedule/RunGuards.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

#include "platform/EventPump.h"

namespace veltrano {

void ProgressListSink::appendAndShow(const std::string& line) {
    m_list->addItem(QString::fromStdString(line));
    // Selecting the last item keeps the newest line in view in the closed combo box.
    m_list->setCurrentIndex(m_list->count() - 1);
    // The run holds the UI thread: let the new line be painted before it goes on.
    RunQueuedEvents();
}

void ProgressListSink::clear() {
    m_list->clear();
}

void ProgressListSink::endOfRun() {
    // m_mark refers to the caller's flag; it is only set here and is cleared elsewhere.
    m_mark = true;
}

int ProgressListSink::lineCount() const {
    return m_list->count();
}

Hourglass::Hourglass() {
    // Override cursors stack in Qt, so nested Hourglass objects each push one cursor and pop one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Hourglass::~Hourglass() {
    QApplication::restoreOverrideCursor();
}

RunInputFilter::RunInputFilter() {
    // Installed on the application object, so it sees events sent to every object, not only to one
    // window.
    qApp->installEventFilter(this);
}

RunInputFilter::~RunInputFilter() {
    qApp->removeEventFilter(this);
}

// Only the options and nDaysOffNightCall are saved from the store, along with the session image;
// restore writes back exactly these.
KeptMonth::KeptMonth(const MonthSession& s)
    : m_image(SessionImage::Of(s)),
      m_options(s.store.options),
      m_nDaysOffNightCall(s.store.generalSettings.nDaysOffNightCall) {}

void KeptMonth::restore(MonthSession& s) const {
    m_image.into(s);
    s.store.options = m_options;
    s.store.generalSettings.nDaysOffNightCall = m_nDaysOffNightCall;
}

std::string RunFaultText(const char* what) {
    return std::string("The schedule generator stopped on an internal error (") + what +
           "). The month is left as it was.";
}

bool RunInputFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
            break;
        case QEvent::Close:
            // A window closing itself in code goes on; the close box does not.
            if (!event->spontaneous()) return false;
            break;
        default:
            return false;
    }
    // Events for non-widget objects pass, even input kinds.
    if (!watched->isWidgetType()) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    // Returning true drops the event; input to the active modal window or any child of it passes,
    // so a question box can still be answered.
    if (modal && static_cast<QWidget*>(watched)->window() == modal) return false;
    return true;
}

}  // namespace veltrano
