#include "engine/ProgressLog.h"

namespace veltrano {

void ShowProgress(ProgressSink& sink, std::string_view message) {
    if (message == kLastMessage) {
        sink.endOfRun();
        return;
    }
    sink.appendAndShow(std::string(message));
    // The count is read back from the list itself: the window may hold lines of earlier runs and
    // of its own (its first line), which this function never saw.
    if (sink.lineCount() <= kProgressListBound) return;
    sink.clear();
    sink.appendAndShow(std::string(kListClearedLine));
}

std::function<void(const std::string&)> ProgressTo(ProgressSink& sink) {
    return [&sink](const std::string& message) { ShowProgress(sink, message); };
}

}  // namespace veltrano
