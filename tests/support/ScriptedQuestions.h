#pragma once
// Questions answered from a script: tests queue the answers before the code asks, and read
// back what was shown.

#include <deque>
#include <string>
#include <vector>

#include "common/Questions.h"

namespace veltrano::test {

class ScriptedQuestions final : public Questions {
public:
    struct Shown {
        std::string text;
        std::string title;
        Buttons buttons;
        Icon icon;
    };

    void setNextAnswer(Answer a) { m_answers.push_back(a); }
    void setNextInput(std::string text) { m_inputs.push_back(std::move(text)); }

    // With no answer queued, a message box answers with its first button (OK / Yes / Abort / Retry),
    // and an input box with "".
    Answer message(std::string_view text, std::string_view title, Buttons buttons, Icon icon, int defaultButton) override;
    std::string input(std::string_view prompt, std::string_view title, std::string_view defaultText) override;
    void beep() override { ++m_beeps; }

    const std::vector<Shown>& shown() const { return m_shown; }
    const std::vector<std::string>& prompts() const { return m_prompts; }
    int beeps() const { return m_beeps; }
    void clear() { m_shown.clear(); m_prompts.clear(); m_beeps = 0; }

private:
    std::deque<Answer> m_answers;
    std::deque<std::string> m_inputs;
    std::vector<Shown> m_shown;
    std::vector<std::string> m_prompts;
    int m_beeps = 0;
};

}  // namespace veltrano::test
