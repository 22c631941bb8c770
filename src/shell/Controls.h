#pragma once
// Building a window's controls: every control carries its name as objectName, so tests and
// the re-layout find it by that name, and every text a control shows is shown as it stands:
// names of people, call types and the group may hold '<' and '&', which Qt would otherwise take
// for markup (and an <img> in it would load a file).

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QTextDocument>
#include <QString>
#include <QWidget>
#include <cmath>
#include <type_traits>

namespace veltrano {

// A new control of type T inside `parent`, named `name` ("cmdOK", "txtPassword(0)"). A label
// shows its text as plain text, whatever it holds.
template <typename T, typename... Args>
T* named(QWidget* parent, const QString& name, Args&&... args) {
    auto* control = new T(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    if constexpr (std::is_base_of_v<QLabel, T>) control->setTextFormat(Qt::PlainText);
    return control;
}

// A button's caption made from a user's text: Qt reads '&' in a caption as the mark of the
// underlined key, so each '&' is doubled to be shown as it stands.
inline QString PlainCaption(QString text) {
    return text.replace('&', "&&");
}

// A tool tip that shows `text` as it stands: Qt takes a tip that looks like markup for markup, so
// such a tip goes in escaped inside a rich-text frame.
inline QString PlainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    return "<qt>" + text.toHtmlEscaped().replace('\n', "<br>") + "</qt>";
}
inline void SetToolTipText(QWidget* control, const QString& text) {
    control->setToolTip(PlainToolTip(text));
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
