#pragma once
// Where the progress log of a scheduling run or a set-up check goes. The sink only carries out
// what it is told; the rules of the log (the end-of-run marker, the bound on its length) are
// ShowProgress's (engine/ProgressLog.h). The create-schedule window supplies one; tests record.

#include <string>

namespace veltrano {

class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    // Appends `line` as the last line, selects it and repaints at once, so that the line is on
    // view while the run goes on working.
    virtual void appendAndShow(const std::string& line) = 0;

    // Empties the list.
    virtual void clear() = 0;

    // Raises the end-of-run mark (bfrmSOLastMesRec) that the generator waits for.
    virtual void endOfRun() = 0;

    // The number of lines the list holds now.
    virtual int lineCount() const = 0;

    // Whether the user asked to stop the work that reports here (the search for the fewest
    // violations asks between its runs). May be asked from any thread.
    virtual bool cancelRequested() const { return false; }
};

}  // namespace veltrano
