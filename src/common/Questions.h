#pragma once
// How code below the windows talks to the user: message boxes, input boxes and the beep.
// The windows implement it with real dialogs; tests script the answers in advance.

#include <string>
#include <string_view>

namespace veltrano {

class Questions {
public:
    // Button sets, icons and answers carry fixed numbers, so that a rule that names one by its
    // number (and the answers tests script) reads the same everywhere.
    enum Buttons { OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
    enum Icon { NoIcon = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
    enum Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

    virtual ~Questions() = default;

    // Shows `text` with `title` and returns the button pressed. `defaultButton` is 1..3.
    virtual Answer message(std::string_view text, std::string_view title, Buttons buttons = OkOnly,
                           Icon icon = NoIcon, int defaultButton = 1) = 0;
    // Asks for a line of text; returns "" when the user cancels, so a cancel and an empty line read alike.
    virtual std::string input(std::string_view prompt, std::string_view title, std::string_view defaultText = {}) = 0;
    // The system beep.
    virtual void beep() = 0;
};

}  // namespace veltrano
