#pragma once
// The request calendar "SETUP SCHEDULE": one person, one entry type and one month at a time as a
// six-week calendar of day cells, in which the scheduler enters requests, vacations,
// non-availability and fixed assignments. The cells live in a MonthCalendar; the window keeps the
// request grid sRequestGrid (all active people, three months) and appends the current person's
// changed days to the request log whenever it leaves the person, the entry type, the month or the
// year, and on Save, OK and "Save and show pre-schedule".

#include <QWidget>
#include <array>
#include <memory>

#include "screens/schedule/MonthCalendar.h"
#include "screens/schedule/frmCallType.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace veltrano {

struct ScheduleContext;
class CalendarCells;

class frmEdata final : public QWidget, public CallTypePickCaller {
    Q_OBJECT
public:
    // Loads the window: lists filled, the month offered as the create-schedule window would offer
    // it; the calendar is built and the request grid read at the first activation.
    explicit frmEdata(ScheduleContext& sc, QWidget* parent = nullptr);
    ~frmEdata() override;

    // ---- what the call type picker and the pre-schedule window read --------------------------
    int nPersonsel = 0;           // the person: position in the person list (a column of sRequestGrid)
    int nReqOptionSel = 1;        // the entry type: position in the entry-type list
    int nCCIndex = 0;             // the day cell of the last pick
    int nRequestPreSchedule = 0;  // the pre-schedule view asked for: 1 names, 2 numbers
    int nCallTypeAssigned = 0;    // the CTID last chosen in the picker (its next preselection)

    // The day cells back into the current person's column of sRequestGrid.
    void EmptyCalendar();
    // Numbers, colours and enables the cells for the working month; in a month with a schedule
    // every cell is disabled and the "already scheduled" message is shown once per arrival.
    void createcalendar();
    // Clears every cell, then createcalendar.
    void initarray();
    // For the pre-schedule window's numbers view: sCheckEntryGrid becomes sRequestGrid with the
    // current person's unsaved entries of the cells in it; sRequestGrid itself is left as it was.
    void CopyUnsavedEntriesToCheckGrid();

    // The day cells as the window holds them.
    const MonthCalendar& calendar() const { return *m_cal; }

    // CallTypePickCaller.
    int pickCell() const override { return nCCIndex; }
    int pickPerson() const override { return nPersonsel; }
    int pickEntryType() const override { return nReqOptionSel; }
    int pickPreselection() const override { return nCallTypeAssigned; }
    void setCallTypeAssigned(int ctid) override { nCallTypeAssigned = ctid; }
    const Array2<std::string>& pickGrid() const override;

    QLabel* lblEdata1;
    QComboBox* cboEdata1;
    QPushButton* cmdBackPerson;
    QPushButton* cmdForwardPerson;
    QLabel* lblEdata2;
    QComboBox* cboEdata2;
    QPushButton* cmdBackRequestType;
    QPushButton* cmdForwardRequestType;
    QLabel* lblYear;
    QComboBox* cboYear;
    QPushButton* cmdBackYear;
    QPushButton* cmdForwardYear;
    QLabel* lblMonth;
    QComboBox* cboMonth;
    QPushButton* cmdBackMonth;
    QPushButton* cmdForwardMonth;
    QLabel* lblMoYe;
    CalendarCells* cells;
    QPushButton* cmdEnter;
    QPushButton* cmdClear;
    QPushButton* cmdShowNumbers;
    QPushButton* cmdShowPreSchedule;
    QPushButton* cmdExit;
    QPushButton* cmdEnterAndExit;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void Form_Activate();
    bool leave();
    void LoadPersonCalendar();
    void showPerson();
    void monthRebuild();
    void refreshButtons();
    void chkCalendar_Click(int cell);
    void ToggleCalendarEntry(int cell);
    void EnterWeekVacation(int cell);
    void PickAssignedCallType(int cell);
    void cboEdata1_Click(int index);
    void cboEdata2_Click(int index);
    void cboMonth_Click(int index);
    void cboYear_Click(int index);
    void stepPerson(int step);
    void stepEntryType(int step);
    void stepYear(int step);
    void stepMonth(int step);
    void cmdClear_Click();
    void cmdShowPreSchedule_Click();
    void cmdShowNumbers_Click();
    void setIndex(QComboBox* list, int index);
    int listedYear() const;
    void report(const std::string& text);

    ScheduleContext& m_sc;
    std::unique_ptr<MonthCalendar> m_cal;
    int bFirstActivation = -1;
    int bSkipNextActivate = 0;
    bool m_monthScheduled = false;
};

}  // namespace veltrano
