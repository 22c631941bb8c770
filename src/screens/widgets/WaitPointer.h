#pragma once
// The hourglass pointer for as long as a handler's work runs: set on construction, put back when
// the scope ends, on every way out.

#include <QApplication>

namespace veltrano {

class WaitPointer {
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

}  // namespace veltrano
