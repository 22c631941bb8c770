#pragma once
// The one place where work that holds the UI thread lets the event loop run before it returns:
// the progress list's sink after each line it shows (RunGuards.h), and the few steps that must let
// the window system catch up before they go on. Every other handler returns to the loop instead.

namespace veltrano {

// What happens to the keys and clicks queued so far.
enum class QueuedInput {
    Deliver,  // they act now, like every other queued event
    Wait      // they stay queued until the loop runs again
};

// Runs the events queued so far: painting, queued calls and window-system events.
void RunQueuedEvents(QueuedInput input = QueuedInput::Deliver);

}  // namespace veltrano
