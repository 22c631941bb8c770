#pragma once
// The general options ("GENERAL OPTIONS"): the group's name, the text appended to the printed
// schedule, separate day and night assignments, how vacation is entered, how statistics are
// equalized and whether vacation accumulates call eligibility. OK stores them; the window closes
// without storing anything as soon as another window of the program becomes active.

#include <QWidget>

#include "common/Result.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace veltrano {

struct DataStore;
struct ShellContext;

class frmGroupData final : public QWidget {
    Q_OBJECT
public:
    // Shows the options held in memory.
    explicit frmGroupData(ShellContext& ctx, QWidget* parent = nullptr);

    // ---- controls ----------------------------------------------------------------------------
    QGroupBox* fraGroupName;
    QLineEdit* txtGroupName;
    QGroupBox* fraAppend;
    QPlainTextEdit* txtAppend1;
    QGroupBox* fraMiscellaneous;
    QCheckBox* chkASDAN;
    QGroupBox* fraVacation;
    QRadioButton* optVacationDays;
    QRadioButton* optVacationWeeks;
    QCheckBox* chkPrecedingWeekend;
    QCheckBox* chkFollowingWeekend;
    QCheckBox* chkPrecedingFriday;
    QCheckBox* chkFollowingMonday;
    QGroupBox* fraWeekendVacation;
    QRadioButton* optWeekendVacation;
    QRadioButton* optNotWeekendVacation;
    QGroupBox* fraEqualization;
    QRadioButton* optEqualCallSep;
    QRadioButton* optEqualCallGroup;
    QGroupBox* fraAccumulate;
    QRadioButton* optAccumCallOnVacationYes;
    QRadioButton* optAccumCallOnVacationNo;
    QPushButton* cmdExit;

protected:
    // Enter and Esc both press OK.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void optVacationDays_Click();
    void optVacationWeeks_Click();
    // Stores the options and closes; on a store error shows it and keeps the window as it is.
    void cmdExit_Click();
    // Keeps the appended text within 1020 stored characters: what was just typed or pasted beyond
    // them is dropped.
    void txtAppend1_Change();

    ShellContext& m_ctx;
    DataStore& m_ds;
    bool m_trimming = false;
};

}  // namespace veltrano
