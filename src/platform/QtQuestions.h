#pragma once
// Message boxes, input boxes and the beep on the desktop: the one place that shows QMessageBox
// and QInputDialog. Texts, prompts and titles are shown as they stand, never as markup, and read
// left to right whatever the first letter of a name in them.

#include "common/Questions.h"

namespace veltrano {

class QtQuestions final : public Questions {
public:
    // The box is modal over the active window of the program; an empty title reads "Veltrano".
    Answer message(std::string_view text, std::string_view title, Buttons buttons = OkOnly, Icon icon = NoIcon,
                   int defaultButton = 1) override;
    std::string input(std::string_view prompt, std::string_view title, std::string_view defaultText = {}) override;
    void beep() override;
};

}  // namespace veltrano
