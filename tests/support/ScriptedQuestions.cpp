/*
 * Answers each message box from a queue of scripted answers, or by its first button when the queue
 * is empty, and each input box from a queue of texts, or with an empty string; every question is
 * recorded before it is answered, so a test sees it even once the queues run dry.
 */
#include "support/ScriptedQuestions.h"

namespace veltrano::test {

Questions::Answer ScriptedQuestions::message(std::string_view text, std::string_view title, Buttons buttons,
                                             Icon icon, int /*defaultButton*/) {
    m_shown.push_back({std::string(text), std::string(title), buttons, icon});
    // Queued answers are used in queue order whatever buttons are shown, so an answer that is not
    // one of the buttons is still returned as is.
    if (!m_answers.empty()) {
        Answer a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    switch (buttons) {
        case YesNo:
        case YesNoCancel: return Yes;
        case AbortRetryIgnore: return Abort;
        case RetryCancel: return Retry;
        default: return Ok;
    }
}

std::string ScriptedQuestions::input(std::string_view prompt, std::string_view /*title*/, std::string_view /*def*/) {
    m_prompts.emplace_back(prompt);
    if (m_inputs.empty()) return {};
    std::string s = std::move(m_inputs.front());
    m_inputs.pop_front();
    return s;
}

}  // namespace veltrano::test
