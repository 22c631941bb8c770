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
    // list itself is watched for the focus, the box for the mouse.
    focusTaker->installEventFilter(this);
    if (box != focusTaker) box->installEventFilter(this);
}

void PromptSelection::selectIfPrompt() {
    if (m_box && m_box->text() == m_prompt) m_box->selectAll();
}

bool PromptSelection::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn:
            // A click's focus is followed by its press, handled below.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) selectIfPrompt();
            break;
        case QEvent::MouseButtonPress:
            // The press places the cursor once this filter has let it through: select after it.
            if (watched == m_box)
                QMetaObject::invokeMethod(this, &PromptSelection::selectIfPrompt, Qt::QueuedConnection);
            break;
        default:
            break;
    }
    return false;
}

}  // namespace veltrano
