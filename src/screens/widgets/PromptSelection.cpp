#include "screens/widgets/PromptSelection.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMetaObject>

namespace veltrano {

PromptSelection::PromptSelection(QComboBox* list, QString prompt)
    : PromptSelection(list, list->lineEdit(), std::move(prompt)) {}

PromptSelection::PromptSelection(QLineEdit* box, QString prompt) : PromptSelection(box, box, std::move(prompt)) {}

PromptSelection::PromptSelection(QWidget* focusTaker, QLineEdit* box, QString prompt)
    : QObject(focusTaker), m_box(box), m_prompt(std::move(prompt)) {
    // An editable list hands its focus events straight to its box, past the box's filters: the
    // list itself is watched.
    focusTaker->installEventFilter(this);
}

void PromptSelection::selectIfPrompt() {
    if (m_box && m_box->text() == m_prompt) m_box->selectAll();
}

bool PromptSelection::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
            // The press that gave the focus places the cursor after this event: select once it has.
            QMetaObject::invokeMethod(this, &PromptSelection::selectIfPrompt, Qt::QueuedConnection);
        } else {
            selectIfPrompt();
        }
    }
    return false;
}

}  // namespace veltrano
