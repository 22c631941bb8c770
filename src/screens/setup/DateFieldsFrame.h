#pragma once
// The part the two temporary-date windows share: the frame of six numeric date fields (From and
// To, each year, month and day, with their labels) and its Save and Delete buttons, and the steps
// both windows take on it.

#include <QString>
#include <array>

#include "common/SerialDate.h"
#include "screens/setup/DateRangeChecks.h"

class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace veltrano {

struct DateFieldsFrame {
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;             // "From"
    QGroupBox* Frame3 = nullptr;             // "To"
    std::array<QLabel*, 6> labels{};         // Label2..Label7: Year, Month, Day of From, then of To
    std::array<QLineEdit*, 6> fields{};      // Text1..Text6 in the same order
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QBoxLayout* extraRows = nullptr;         // between the dates and the buttons, for a window's own row

    // Builds the frame in `parent`, captioned `intro` followed by the hint on the fields' forms;
    // labels and fields start disabled.
    static DateFieldsFrame Build(QWidget* parent, const QString& intro);

    DateFieldTexts texts() const;
    void setLabelsEnabled(bool on) const;
    void setFieldsEnabled(bool on) const;
    void clearFields() const;
    // The fields from a range: whole numbers without leading zeros.
    void fill(const Ymd& start, const Ymd& end) const;
};

}  // namespace veltrano
