#pragma once
// Building a window's controls: every control carries its name as objectName, so tests and
// the re-layout find it by that name.

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QWidget>
#include <cmath>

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

namespace detail {
class HeightFollowsFont final : public QObject {
public:
    HeightFollowsFont(QWidget* control, double lines) : QObject(control), m_control(control), m_lines(lines) {
        apply();
        control->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FontChange) apply();
        return false;
    }

private:
    void apply() {
        m_control->setMinimumHeight(static_cast<int>(std::ceil(m_lines * QFontMetrics(m_control->font()).height())));
    }
    QWidget* m_control;
    double m_lines;
};
}  // namespace detail

// Keeps `control` at least `lines` text lines of its own font high, through every change of its
// font by the re-layout, so that buttons and boxes keep the proportions of their design.
inline void HeightFollowsFont(QWidget* control, double lines) {
    new detail::HeightFollowsFont(control, lines);
}

}  // namespace veltrano
