#pragma once
// The call type picker "SELECT CALL TYPE": a small modal window that a month calendar opens beside
// a clicked day in an assign entry type. It offers the call or work types the selected person may
// take on that day and hands the chosen one's CTID back to the calendar. OK and Cancel only hide
// it; the calendar reads the answer and unloads it.

#include <QDialog>
#include <QPointer>
#include <string>
#include <vector>

#include "common/BoundedArray.h"
#include "common/Result.h"

class QPushButton;
class QRadioButton;
class QScrollBar;

namespace veltrano {

struct DataStore;
struct ScheduleContext;

// What a calendar shows the picker (its public variables) and how it takes the answer. The
// request calendar and the rescheduling calendar implement it; nCallTypePickCaller names which
// one opened the picker (1 frmEdata, 2 frmReschedule).
class CallTypePickCaller {
public:
    virtual ~CallTypePickCaller() = default;
    virtual int pickCell() const = 0;        // nCCIndex
    virtual int pickPerson() const = 0;      // nPersonsel, a column of the calendar's grid
    virtual int pickEntryType() const = 0;   // nReqOptionSel
    virtual int pickPreselection() const = 0;  // nCallTypeAssigned
    virtual void setCallTypeAssigned(int ctid) = 0;
    // sRequestGrid for the request calendar, sEntryGrid for the rescheduling calendar.
    virtual const Array2<std::string>& pickGrid() const = 0;
};

// What the picker offers for one click.
struct CallTypePick {
    int cell = 0;       // the clicked day cell
    int personId = 0;   // 0: no person, nothing is offered
    int entryType = 0;  // the calendar's nReqOptionSel
};
struct CallTypeOption {
    int ctid = 0;
    std::string caption;  // the first 30 characters of the name
};
// The offer for `pick` in the working month of `ds` (its MonthGeometry): the active call types in
// CTID order that the person may take on the cell's day, judged by the working month's holidays
// (a neighbour month's day by its weekday). "Assign specific call" offers every kind, "Assign
// night call" night calls, "Assign day work" day work, each with subset types only when their
// subset option is above 10; any other entry type subset types only. Store errors are returned.
Result<std::vector<CallTypeOption>> BuildCallTypeOffer(DataStore& ds, const CallTypePick& pick);

class frmCallType final : public QDialog {
    Q_OBJECT
public:
    // Loads the picker: reads the caller named by nCallTypePickCaller and builds the offer.
    explicit frmCallType(ScheduleContext& sc, QWidget* parent = nullptr);

    bool bCancel = true;  // true when the pick was cancelled or nothing was offered
    int nSelectedCTID = 0;
    int nOptionCount = 0;
    // The window's design height in twips: 6375, or less when fewer rows are offered than fit.
    int nDesignHeight = 6375;
    // False when no caller was found: the picker then offers nothing.
    bool hasCaller() const { return m_caller && m_callerWindow; }

    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    std::vector<QRadioButton*> optCallType;
    QScrollBar* VScroll1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load();
    void LayoutOptionRows();
    void layoutRows(int first);
    void FitOptionCaptions();
    void cmdOK_Click();
    void cmdCancel_Click();

    ScheduleContext& m_sc;
    // The calling window's pick interface, valid only while m_callerWindow is (the caller may be
    // unloaded while the picker is open).
    CallTypePickCaller* m_caller = nullptr;
    QPointer<QWidget> m_callerWindow;
    std::vector<int> nOptionCTIDs;
    int nRowsPerPage = 1;
    int nRowHeight = 20;
    double dRowGapScale = 1;
};

}  // namespace veltrano
