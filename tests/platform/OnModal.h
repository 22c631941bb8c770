#pragma once
// Answers a box that a test opens: the box's exec() runs its own event loop, so the answer is
// queued before and given once that loop starts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

namespace veltrano::test {

// Runs `act` on the modal dialog as soon as the event loop of its exec() starts.
template <typename Dialog>
void OnModal(std::function<void(Dialog*)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        act(dialog);
    });
}

}  // namespace veltrano::test
