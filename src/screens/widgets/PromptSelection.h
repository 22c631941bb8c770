#pragma once
// An editable box that shows a prompt where the user is to type a new entry ("Enter Call/Work
// Type", "ENTER NEW PERSON") or a default that stands for "not yet named" ("GROUP NAME"). While the
// box shows the prompt, its whole text is selected whenever the box gets the focus (by a key or
// the window) and whenever it is clicked, so that typing replaces the prompt instead of adding to it.

#include <QObject>
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace veltrano {

class PromptSelection final : public QObject {
    Q_OBJECT
public:
    // The box of an editable list: the list takes the focus and hands it to its box.
    PromptSelection(QComboBox* list, QString prompt);
    PromptSelection(QLineEdit* box, QString prompt);

    // Selects the whole text when the box shows the prompt. A window calls it after it puts the
    // prompt into a box that may already have the focus (so that no focus arrives to do it).
    void selectIfPrompt();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PromptSelection(QWidget* focusTaker, QLineEdit* box, QString prompt);

    QLineEdit* m_box;
    QString m_prompt;
};

}  // namespace veltrano
