#pragma once
// What a set-up check or a scheduling run holds while it works inside a click on the UI thread:
// the progress list it writes to, the hourglass, and a filter that throws away the keys and clicks
// meant for this program's windows, so that nothing typed during the run acts once it ends. A
// question box shown during the run (the only modal window then) still takes its answers.

#include <QObject>
#include <string>

#include "engine/ProgressSink.h"

class QComboBox;

namespace veltrano {

// The progress list of the create-schedule window as the progress log's sink: it does exactly
// what ShowProgress tells it (append and select, empty, raise the end-of-run mark) and repaints
// after each line; the log's own rules are ShowProgress's.
class ProgressListSink final : public ProgressSink {
public:
    ProgressListSink(QComboBox* list, bool& endOfRunMark) : m_list(list), m_mark(endOfRunMark) {}

    void appendAndShow(const std::string& line) override;
    void clear() override;
    void endOfRun() override;
    int lineCount() const override;

private:
    QComboBox* m_list;
    bool& m_mark;
};

// The hourglass for as long as it lives.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// While it lives: keys, clicks, the wheel and the window system's close requests to every window
// but the modal box on top are thrown away.
class RunInputFilter final : public QObject {
public:
    RunInputFilter();
    ~RunInputFilter() override;
    RunInputFilter(const RunInputFilter&) = delete;
    RunInputFilter& operator=(const RunInputFilter&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace veltrano
