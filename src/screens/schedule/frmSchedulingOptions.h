#pragma once
// The create-schedule window: the generator's main options, the month to schedule, the set-up
// check and a scheduling run, with the progress list every check and run writes to. It decides
// what kind of month was chosen: a month with a current schedule goes to the rescheduling window,
// a generated schedule to the review window while this window hides.

#include <QWidget>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;

namespace veltrano {

struct ScheduleContext;
class ProgressListSink;

class frmSchedulingOptions final : public QWidget {
    Q_OBJECT
public:
    // Loads the window: the lists filled, the options read from the settings table.
    explicit frmSchedulingOptions(ScheduleContext& sc, QWidget* parent = nullptr);
    ~frmSchedulingOptions() override;

    // Offers a month (FindNextScheduleMonth), fills the month and year lists with it, shows or
    // hides the increase list and resets the first and last day to schedule. A store error is
    // shown and leaves the lists as they were.
    void Initialize();
    // Writes one line of the progress log to the list (the log's rules: "Last Message" only raises
    // bfrmSOLastMesRec, an overflowing list is emptied).
    void ShowProgress(const std::string& message);
    // Runs the set-up check on the model the last PrepareCheckSetup built; its lines go to the list.
    bool RunCheckSetup();

    bool bDoNotInitialize = false;  // false: the next activation offers a month again
    bool bfrmSOLastMesRec = false;  // the end-of-run marker reached the log
    bool bSchedulesAhead = false;   // current schedules lie on or after the month the offer counted from
    int nOfferedMonth = 0;
    int nOfferedYear = 0;
    // True while a check or a run is working inside a click.
    bool running() const { return m_running; }

    QLabel* Label1;
    QLabel* Label2;
    QComboBox* cboMonth;
    QComboBox* cboYear;
    QComboBox* cboProgress;
    QCheckBox* chkBestSolution;
    QCheckBox* chkForceOrder;
    QCheckBox* chkIncludeFridays;
    QComboBox* cboSpaceWeekends;
    QLabel* lblSpaceWeekends;
    QGroupBox* Frame1;
    QCheckBox* chkAutoSpace;
    QRadioButton* optAutoSpaceMax;
    QRadioButton* optAutoSpaceMed;
    QRadioButton* optAutoSpaceMin;
    QComboBox* cboMaxNCMonth;
    QLabel* Label3;
    QComboBox* cboDaysOffNC;
    QLabel* lblDaysOffNC;
    QComboBox* cboIncreaseMaxDays;
    QLabel* lblIncreseMaxDays;
    QPushButton* cmdAdvanced;
    QPushButton* cmdCheckSetup;
    QPushButton* cmdBestValues;
    QPushButton* cmdEnter;
    QPushButton* cmdExit;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void Form_Activate();
    void ShowSchedulingOptions();
    void refreshWindowButtons();
    void cboDaysOffNC_Click();
    void fillWeekendList();
    void cmdEnter_Click();
    void scheduleMonth();
    void cmdCheckSetup_Click();
    void cmdAdvanced_Click();
    void cmdBestValues_Click();
    void cmdExit_Click();
    void workMonthFromLists();
    void closeIfLoaded(const char* name);
    bool reportError(const std::string& text);

    ScheduleContext& m_sc;
    std::unique_ptr<ProgressListSink> m_sink;
    bool m_running = false;
    int bIgnoreEvents = 0;  // 1 while the window sets its own controls
};

}  // namespace veltrano
