#include "screens/widgets/ElidedList.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionComboBox>

namespace veltrano {
namespace {

// Draws a list's label with its text elided to the room the list's own style gives it.
class ElidingStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_ComboBoxLabel) {
            if (const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
                QStyleOptionComboBox elided(*box);
                const QRect room = subControlRect(CC_ComboBox, box, SC_ComboBoxEditField, widget);
                // The label is drawn a pixel in from either side of the edit field.
                elided.currentText = box->fontMetrics.elidedText(box->currentText, Qt::ElideRight, room.width() - 2);
                QProxyStyle::drawControl(element, &elided, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

void ElideCurrentEntry(QComboBox* list) {
    auto* style = new ElidingStyle(list->style()->name());
    style->setParent(list);
    list->setStyle(style);
}

}  // namespace veltrano
