/*
 * Lets queued events run while the UI thread is busy; Wait holds back user input.
 */
#include "platform/EventPump.h"

#include <QApplication>

namespace veltrano {

void RunQueuedEvents(QueuedInput input) {
    QApplication::processEvents(input == QueuedInput::Wait ? QEventLoop::ExcludeUserInputEvents
                                                           : QEventLoop::AllEvents);
}

}  // namespace veltrano
