#pragma once
// The keys of a window that behaves as a dialog: Enter presses the push button that has the focus,
// or the window's default button when none has; Escape presses its cancel button.

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace veltrano {

// Clicks the button `event` calls for in `window`; false when the key is neither Enter nor Escape
// and is left to the window's own handling.
bool ClickForDialogKey(QWidget* window, QKeyEvent* event, QAbstractButton* enterDefault, QAbstractButton* escape);

}  // namespace veltrano
