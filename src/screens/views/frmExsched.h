#pragma once
// The prior schedules selector: a month and a year for the historical viewer, and the ways to the
// statistics window and the request tabulation. Every activation puts both lists back on the
// latest stored schedule month.

#include <QDialog>

#include "screens/views/DesignPlacement.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QResizeEvent;

namespace veltrano {

struct ShellContext;

class frmExsched final : public QDialog {
    Q_OBJECT
public:
    explicit frmExsched(ShellContext& ctx, QWidget* parent = nullptr);

    // Rebuilds the year and month lists and selects the latest stored schedule month, which also
    // becomes the working month.
    void Form_Activate();
    // Makes the chosen month the working month and opens a fresh viewer on it.
    void cmdShowSchedule_Click();

    int nFirstYear = 0;

    QGroupBox* Frame1;
    QLabel* Label1;
    QComboBox* cboMonth;
    QLabel* Label2;
    QComboBox* cboYear;
    QPushButton* cmdShowSchedule;
    QGroupBox* Frame2;
    QPushButton* cmdViewStats;
    QPushButton* cmdShowVacationEtc;
    QPushButton* cmdExit;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void open(const char* name, int mode);
    void showError(const std::string& text);

    ShellContext& m_ctx;
    DesignPlacement m_place;
};

}  // namespace veltrano
