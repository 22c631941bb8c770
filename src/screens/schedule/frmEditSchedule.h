#pragma once
// The small window in which the scheduler picks the month to edit by hand and whether the edit
// works with the people and call/work types active when the month's schedule was created or with
// those active now; Edit opens the rescheduling window in edit mode and closes this one.

#include <QWidget>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;

namespace veltrano {

struct ScheduleContext;

class frmEditSchedule final : public QWidget {
    Q_OBJECT
public:
    // Loads the window: the years from the first stored schedule to the default month's year, the
    // default month (the latest current schedule from today on, else this month) selected.
    explicit frmEditSchedule(ScheduleContext& sc, QWidget* parent = nullptr);

    int nFirstYear = 0;  // the year of the first item of cboYear

    QLabel* Label1;
    QLabel* Label2;
    QComboBox* cboMonth;
    QComboBox* cboYear;
    QGroupBox* Frame1;
    QRadioButton* optOld;
    QRadioButton* optNew;
    QPushButton* cmdEditSchedule;
    QPushButton* cmdExit;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void cmdEditSchedule_Click();
    void reportError(const std::string& text);

    ScheduleContext& m_sc;
};

}  // namespace veltrano
