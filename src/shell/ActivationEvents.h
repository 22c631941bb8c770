#pragma once
// A window's Activate and Deactivate events. Qt reports every change of the active window, also
// to and from message boxes and other programs; a window of this program only cares when another
// of its windows takes over, so only windows opened through the form opener count.

#include <QWidget>
#include <functional>

#include "shell/QtFormHost.h"

namespace veltrano {

// From now until `window` is destroyed: runs onActivate whenever `window` becomes the active
// window while it was not the last active window of this program (its first activation
// included; not when `window` is closed or hidden before the activation has been delivered), and
// onDeactivate whenever another window loaded by `host` becomes active after it.
// A message box, a window that `host` did not load, or another program becoming active runs
// neither, and returning from one to `window` does not run onActivate again. Either callback may
// be empty.
void WatchActivation(QtFormHost& host, QWidget* window, std::function<void()> onActivate,
                     std::function<void()> onDeactivate = {});

}  // namespace veltrano
