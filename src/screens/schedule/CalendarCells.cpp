/*
 * Shows a MonthCalendar model as a grid of checkable push buttons and mirrors clicks back into it.
 * Row 0 holds the seven weekday labels. One button exists per model cell, but only cells
 * kFirstVisible..kLastVisible are placed in the grid. A click writes the check state into the
 * model and emits cellClicked, unless the model's bIgnoreEvents is 1, in which case the button is
 * redrawn from the model. applyMeasure gives the model a twip width function for the current font;
 * it runs again on every resize and after fitCellFont.
 */
#include "screens/schedule/CalendarCells.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "shell/AppState.h"
#include "shell/Controls.h"

namespace veltrano {
namespace {

// Carriage returns become line feeds so the button shows separate lines. Trailing ones are then
// chopped, so "12\r\r" shows as "12" with no empty lines below.
QString CaptionText(const std::string& caption) {
    QString text = QString::fromStdString(caption);
    text.replace('\r', '\n');
    while (text.endsWith('\n')) text.chop(1);
    return PlainCaption(text);  // names in a cell may hold '&'
}

// Cells whose colour is kCellButtonFace get only a border rule, so they keep the platform's button
// face. Any other colour is written out as an explicit background with black text.
QString StyleOf(const CalendarCell& cell) {
    // The checked look of a graphical check box: pressed in.
    const QString pressed = cell.checked ? "border: 2px inset #505050;" : "border: 1px solid #808080;";
    if (cell.backColor == kCellButtonFace) return "QPushButton { " + pressed + " }";
    const Rgb c = RgbOf(cell.backColor);
    return QString("QPushButton { background-color: rgb(%1,%2,%3); color: black; %4 }"
                   "QPushButton:disabled { color: #505050; }")
        .arg(c.red)
        .arg(c.green)
        .arg(c.blue)
        .arg(pressed);
}

}  // namespace

// Row 0 holds the heads, so this layout relies on visible cells starting at index 7 or later. Cell
// i goes to row i / 7, column i % 7; for example, cell 9 lands in row 1, column 2.
CalendarCells::CalendarCells(MonthCalendar& model, const std::array<std::string, 7>& dayNames, QWidget* parent)
    : QWidget(parent), m_model(model) {
    setObjectName("CalendarCells");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Zero margins and spacing make the buttons touch, so a cell's width is exactly its column's
    // share of the widget.
    grid->setSpacing(0);
    for (int c = 0; c < 7; ++c) {
        auto* head = named<QLabel>(this, QString("lblDayofWeek(%1)").arg(c), QString::fromStdString(dayNames[static_cast<std::size_t>(c)]));
        SetDesignFont(head, "Arial", 7.5);
        head->setAlignment(Qt::AlignCenter);
        lblDayofWeek[static_cast<std::size_t>(c)] = head;
        grid->addWidget(head, 0, c);
        grid->setColumnStretch(c, 1);
    }
    for (int i = 0; i < MonthCalendar::kCellCount; ++i) {
        auto* cell = named<QPushButton>(this, QString("chkCalendar(%1)").arg(i));
        cell->setCheckable(true);
        cell->setAutoDefault(false);
        cell->setFocusPolicy(Qt::TabFocus);
        // The Ignored size policy makes each button take its grid share whatever its caption's
        // length, so long captions never widen a column.
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        SetDesignFont(cell, "Arial", 8.25, true);
        chkCalendar[static_cast<std::size_t>(i)] = cell;
        if (i >= MonthCalendar::kFirstVisible && i <= MonthCalendar::kLastVisible) {
            grid->addWidget(cell, i / 7, i % 7);
        } else {
            cell->hide();
        }
        // The index is captured by value, so each button reports its own cell.
        connect(cell, &QPushButton::clicked, this, [this, i](bool checked) { onClicked(i, checked); });
    }
    // The cell rows stretch while row 0 does not, so the heads keep their natural height and the
    // six rows share the rest equally.
    for (int r = 1; r <= 6; ++r) grid->setRowStretch(r, 6);
    refresh();
}

void CalendarCells::onClicked(int cell, bool checked) {
    // While the model ignores events, the click is undone by redrawing the button from the model.
    // The model is left unchanged and no signal is raised.
    if (m_model.bIgnoreEvents == 1) {
        refreshCell(cell);
        return;
    }
    m_model.cells[static_cast<std::size_t>(cell)].checked = checked;
    emit cellClicked(cell);
}

void CalendarCells::refresh() {
    for (int i = 0; i < MonthCalendar::kCellCount; ++i) refreshCell(i);
}

void CalendarCells::refreshCell(int i) {
    const CalendarCell& m = m_model.cells[static_cast<std::size_t>(i)];
    QPushButton* cell = chkCalendar[static_cast<std::size_t>(i)];
    // Blocks the button's signals while its state is set from the model, so these changes never
    // look like user input.
    const QSignalBlocker blocker(cell);
    cell->setChecked(m.checked);
    cell->setEnabled(m.enabled);
    cell->setText(CaptionText(m.caption));
    const QString style = StyleOf(m);
    // Comparing before setting avoids re-polishing the button when its style has not changed.
    if (cell->styleSheet() != style) cell->setStyleSheet(style);
}

void CalendarCells::applyMeasure() {
    // The first visible button stands for every cell, since all cells share one font and equal
    // column widths. The lambda captures the font by value, so any later font change needs another
    // applyMeasure.
    QPushButton* pattern = chkCalendar[MonthCalendar::kFirstVisible];
    const QFont font = pattern->font();
    const int room = pattern->width() * kTwipsPerPixel - 120;
    m_model.setMeasure(
        [font](const std::string& text) {
            return QFontMetrics(font).horizontalAdvance(QString::fromStdString(text)) * kTwipsPerPixel;
        },
        room);
}

void CalendarCells::setCellToolTip(const QString& tip) {
    for (QPushButton* cell : chkCalendar) SetToolTipText(cell, tip);
}

// Lines that fit equal the cell height in twips, less 60, divided by the line height. A zero line
// height counts as enough lines, which ends the loop.
void CalendarCells::fitCellFont(int lines) {
    QPushButton* pattern = chkCalendar[MonthCalendar::kFirstVisible];
    QFont font = pattern->font();
    font.setFamily("Arial");
    auto fitting = [&] {
        const int lineHeight = QFontMetrics(font).height() * kTwipsPerPixel;
        return lineHeight > 0 ? (pattern->height() * kTwipsPerPixel - 60) / lineHeight : lines;
    };
    // Truncates a fractional size: 8.25 becomes 8, so the first shrink step sets 7.
    int size = static_cast<int>(font.pointSizeF());
    while (fitting() < lines) {
        --size;
        // The break comes before setPointSize, so the smallest size ever set is 2.
        if (size < 2) break;
        if (size < 7) font.setFamily("Small Fonts");
        font.setPointSize(size);
    }
    for (QPushButton* cell : chkCalendar) cell->setFont(font);
    // The measure must follow the new font before the captions are refitted below.
    applyMeasure();
    for (int i = MonthCalendar::kFirstVisible; i <= MonthCalendar::kLastVisible; ++i) {
        CalendarCell& cell = m_model.cells[static_cast<std::size_t>(i)];
        cell.caption = m_model.Fit(cell.caption);
        refreshCell(i);
    }
}

// A new width changes the room of a caption line, so the model's measure is renewed.
void CalendarCells::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyMeasure();
}

}  // namespace veltrano
