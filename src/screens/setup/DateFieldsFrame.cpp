/*
 * Builds the date frame shared by the two temporary-date windows and returns pointers to its
 * widgets. The widgets belong to Qt parents and layouts, not to the struct. Build creates each
 * widget and lays it out. The other methods act on the labels and fields arrays, always in the
 * order From year, month, day, then To year, month, day.
 */
#include "screens/setup/DateFieldsFrame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/Controls.h"

namespace veltrano {

DateFieldsFrame DateFieldsFrame::Build(QWidget* parent, const QString& intro) {
    DateFieldsFrame f;
    f.Frame1 = named<QGroupBox>(parent, "Frame1",
                                intro + "  Year as \"yyyy\", Month as \"m\" or \"mm\", Day as \"d\" or \"dd\"");
    SetDesignFont(f.Frame1, "MS Sans Serif", 9.75);
    f.Frame2 = named<QGroupBox>(f.Frame1, "Frame2", "From");
    f.Frame3 = named<QGroupBox>(f.Frame1, "Frame3", "To");
    const char* captions[] = {"Year", "Month", "Day"};
    // Indices 0..2 go to From and 3..5 to To, so labels are named Label2..Label7 and fields
    // Text1..Text6. The captions cycle through Year, Month, Day by i % 3.
    for (int i = 0; i < 6; ++i) {
        QGroupBox* side = i < 3 ? f.Frame2 : f.Frame3;
        auto* label = named<QLabel>(side, QString("Label%1").arg(i + 2), captions[i % 3]);
        auto* field = named<QLineEdit>(side, QString("Text%1").arg(i + 1));
        SetDesignFont(label, "MS Sans Serif", 9.75);
        SetDesignFont(field, "MS Sans Serif", 9.75);
        // Both start disabled; the owning window enables them through setLabelsEnabled and
        // setFieldsEnabled.
        label->setEnabled(false);
        field->setEnabled(false);
        f.labels[std::size_t(i)] = label;
        f.fields[std::size_t(i)] = field;
    }
    for (QGroupBox* side : {f.Frame2, f.Frame3}) {
        auto* g = new QGridLayout(side);
        g->setVerticalSpacing(10);
        // Each side's grid reads its three rows from the arrays at offset 0 or 3, with column 1
        // stretching so the fields take the spare width.
        const std::size_t first = side == f.Frame2 ? 0 : 3;
        for (std::size_t r = 0; r < 3; ++r) {
            g->addWidget(f.labels[first + r], int(r), 0);
            g->addWidget(f.fields[first + r], int(r), 1);
        }
        g->setColumnStretch(1, 1);
    }
    f.cmdSave = named<QPushButton>(f.Frame1, "cmdSave", "Save");
    f.cmdDelete = named<QPushButton>(f.Frame1, "cmdDelete", "Delete");
    for (QPushButton* b : {f.cmdSave, f.cmdDelete}) {
        SetDesignFont(b, "MS Sans Serif", 9.75);
        // Auto-default off, so focusing a button does not make it the dialog's default pressed by
        // Enter.
        b->setAutoDefault(false);
        b->setMinimumWidth(160);
    }

    auto* v = new QVBoxLayout(f.Frame1);
    v->setSpacing(12);
    auto* dates = new QHBoxLayout;
    dates->addWidget(f.Frame2, 1);
    dates->addSpacing(30);
    dates->addWidget(f.Frame3, 1);
    v->addLayout(dates);
    // Left empty here; a window adds its own row, which then sits between the dates and the
    // buttons.
    f.extraRows = new QVBoxLayout;
    v->addLayout(f.extraRows);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Stretch weights 1, 2, 1, 2, 1 center the two buttons with equal gaps.
    buttons->addWidget(f.cmdSave, 2);
    buttons->addStretch(1);
    buttons->addWidget(f.cmdDelete, 2);
    buttons->addStretch(1);
    v->addLayout(buttons);
    return f;
}

DateFieldTexts DateFieldsFrame::texts() const {
    DateFieldTexts out;
    // The texts come out in field order, matching DateFieldTexts, From year first.
    for (std::size_t i = 0; i < 6; ++i) out[i] = fields[i]->text().toStdString();
    return out;
}

void DateFieldsFrame::setLabelsEnabled(bool on) const {
    for (QLabel* l : labels) l->setEnabled(on);
}

void DateFieldsFrame::setFieldsEnabled(bool on) const {
    for (QLineEdit* e : fields) e->setEnabled(on);
}

void DateFieldsFrame::clearFields() const {
    for (QLineEdit* e : fields) e->clear();
}

void DateFieldsFrame::fill(const Ymd& start, const Ymd& end) const {
    const int values[] = {start.year, start.month, start.day, end.year, end.month, end.day};
    // QString::number writes no leading zeros: month 3 shows "3".
    for (std::size_t i = 0; i < 6; ++i) fields[i]->setText(QString::number(values[i]));
}

}  // namespace veltrano
