#pragma once
// Building a window's controls: every control carries its name as objectName, so tests and
// the re-layout find it by that name.

#include <QFont>
#include <QString>
#include <QWidget>

namespace veltrano {

// A new control of type T inside `parent`, named `name` ("cmdOK", "txtPassword(0)").
template <typename T, typename... Args>
T* named(QWidget* parent, const QString& name, Args&&... args) {
    auto* control = new T(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    return control;
}

// The design font of a control: family, size in points (9.75 allowed), bold.
inline void SetDesignFont(QWidget* control, const QString& family, double points, bool bold = false) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    control->setFont(f);
}

}  // namespace veltrano
