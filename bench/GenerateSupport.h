#pragma once
// What the generator's benchmark and the command-line runner share: answers for the questions of
// a run nobody watches.

#include <string>
#include <string_view>

#include "common/Questions.h"

namespace veltrano {

// Answers every Yes/No question with `yes` (Yes or No) and every input box with "1".
class FixedAnswers final : public Questions {
public:
    explicit FixedAnswers(bool yes = true) : m_yes(yes) {}
    Answer message(std::string_view, std::string_view, Buttons, Icon, int) override { return m_yes ? Yes : No; }
    std::string input(std::string_view, std::string_view, std::string_view) override { return "1"; }
    void beep() override {}

private:
    bool m_yes;
};

}  // namespace veltrano
