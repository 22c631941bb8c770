#pragma once
// What a set-up check or a scheduling run holds while it works inside a click on the UI thread:
// the progress list it writes to, the hourglass, and a filter that throws away the keys and clicks
// meant for this program's windows, so that nothing typed during the run acts once it ends. A
// question box shown during the run (the only modal window then) still takes its answers.

#include <QObject>
#include <exception>
#include <string>

#include "common/Result.h"
#include "engine/MonthSession.h"
#include "engine/ProgressSink.h"
#include "engine/generate/SessionImage.h"
#include "store/setup/SchedulingOptions.h"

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

// The month in memory as it stood at one moment: the session's state and what a run changes in
// the loaded tables (the options, the month's and the cumulative statistics in use).
class KeptMonth {
public:
    explicit KeptMonth(const MonthSession& s);
    // Puts the month back into `s`, keeping where the session reports.
    void restore(MonthSession& s) const;

private:
    SessionImage m_image;
    SchedulingOptions m_options;
    int m_nDaysOffNightCall;
};

// The text a window reports for a run that stopped on a fault of the program.
std::string RunFaultText(const char* what);

// Runs `run`, a run (or runs) of the month in `s` that hands back a Result or a Status. Every
// stored value reaches the generator inside its range, so a run does not throw; should one throw
// all the same, the month goes back to what it was before, and the fault comes back as an error
// for the window to report: the program goes on.
template <typename R, typename Run>
R KeepMonthOnFault(MonthSession& s, Run&& run) {
    const KeptMonth kept(s);
    try {
        return run();
    } catch (const std::exception& e) {
        kept.restore(s);
        return Error{0, RunFaultText(e.what())};
    } catch (...) {
        kept.restore(s);
        return Error{0, RunFaultText("unknown")};
    }
}

}  // namespace veltrano
