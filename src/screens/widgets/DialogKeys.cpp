/*
 * Turns Enter and Escape in a dialog-like window into button clicks and reports whether the key
 * was taken.
 */
#include "screens/widgets/DialogKeys.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace veltrano {

bool ClickForDialogKey(QWidget* window, QKeyEvent* event, QAbstractButton* enterDefault, QAbstractButton* escape) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A focused push button gets Enter; any other focus, or none, falls back to the
            // default.
            if (auto* focused = qobject_cast<QPushButton*>(window->focusWidget()))
                focused->click();
            else
                enterDefault->click();
            return true;
        case Qt::Key_Escape:
            escape->click();
            return true;
        default:
            return false;
    }
}

}  // namespace veltrano
