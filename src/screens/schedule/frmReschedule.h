#pragma once
// The calendar in which the scheduler changes a month that already has a stored schedule, person
// by person and entry type by entry type: rescheduling (the days before today kept as accepted,
// RESCHEDULE runs the generator again) or editing (every day open, ENTER CHANGES takes the
// calendar as the month's result). Nothing is stored here: the review window stores an accepted
// result. While an edit works with the people and call types of the month's creation, the stored
// active flags are switched to that set whenever this window is active and put back whenever it is
// not, and always when it goes.

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "screens/schedule/CellUpdate.h"
#include "screens/schedule/MonthCalendar.h"
#include "screens/schedule/frmCallType.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QCloseEvent;
class QResizeEvent;

namespace veltrano {

struct ScheduleContext;
class CalendarCells;

class frmReschedule final : public QWidget, public CallTypePickCaller {
    Q_OBJECT
public:
    // Loads the window in the mode the globals give (nEditMode 1: editing, else rescheduling):
    // fills the entry grid from the request log and the accepted schedule and shows the first
    // person. A failed load is shown and closes the window again.
    explicit frmReschedule(ScheduleContext& sc, QWidget* parent = nullptr);
    ~frmReschedule() override;

    // The picker of a call type for a day cell: the chosen CTID, 0 when none was chosen.
    // Replaceable by tests; by default the call type picker window beside the cell.
    std::function<int(int cell)> pickCallType;

    // What the call type picker reads and sets.
    int pickCell() const override { return sel.nCCIndex; }
    int pickPerson() const override { return sel.nPersonsel; }
    int pickEntryType() const override { return sel.nReqOptionSel; }
    int pickPreselection() const override { return nCallTypeAssigned; }
    void setCallTypeAssigned(int ctid) override { nCallTypeAssigned = ctid; }
    const Array2<std::string>& pickGrid() const override;

    // ---- the selection the picker and the cell updates share -----------------------------------
    RescheduleSelection sel;
    int nCallTypeAssigned = 0;  // the CTID chosen in the picker
    bool bAddSubset = false;    // the day click adds a subset call

    int nWindowMode = 0;  // -1 rescheduling, 1 editing
    int nRescheduleMonth = 0;
    int nRescheduleYear = 0;
    std::string sOwnerStamp;
    int bActivatedOnce = 0;

    MonthCalendar& calendar() { return *m_cal; }
    AddedCalls& addedCalls() { return m_added; }
    // The number of entry types before "Add subset call" (a, or a + 1 with day and night).
    int entryTypeCount() const;

    QLabel* lblReschedule;
    QLabel* lblMoYe;
    QLabel* lblEdata1;
    QComboBox* cboEdata1;
    QPushButton* cmdBackPerson;
    QPushButton* cmdForwardPerson;
    QLabel* lblEdata2;
    QComboBox* cboEdata2;
    QPushButton* cmdBackRequestType;
    QPushButton* cmdForwardRequestType;
    CalendarCells* cells;
    QPushButton* cmdAddPriorSchedule;
    QPushButton* cmdClearToLastSchedule;
    QPushButton* cmdCancelReschedule;
    QPushButton* cmdReschedule;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void fitCellFont();
    bool Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void Form_Unload();
    void fillEntryTypes(bool upperAssign, bool withSubset);
    void showCalendar();  // initarray, then LoadRescheduleCalendar for the selection
    void leaveStep();     // StoreCalendarToSchedule
    void selectPerson(int index);
    void selectEntryType(int index);
    void dayClick(int cell);
    void pickCallTypeForDay(int cell);
    void cmdAddPriorSchedule_Click();
    void cmdClearToLastSchedule_Click();
    void cmdReschedule_Click();
    // Opens the review window for this window's result and watches for the scheduler on it.
    void showReview();
    bool reloadGrid(int assignmentsMode);
    bool applyCreationSet();
    void restoreActiveFlags();
    CalendarMonth month() const;
    CellUpdateContext context();
    bool reportError(const std::string& text);
    int showPicker(int cell);

    ScheduleContext& m_sc;
    std::unique_ptr<MonthCalendar> m_cal;
    AddedCalls m_added;
    int bIgnoreEvents = 0;
    bool m_flagsSwitched = false;  // the active flags hold the month's creation set
    bool m_unloading = false;
    bool m_running = false;
    // The review this window opened has been the active window since: only a return from it
    // asks whether to throw its result away.
    bool m_reviewSeen = false;
    bool m_loadFailed = false;
};

}  // namespace veltrano
