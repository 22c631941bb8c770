#pragma once
// The date ranges of time-limited call types ("Enter Temporary Call Type Dates"): lists the ranges
// of the chosen type, latest start first, and enters, rewrites and deletes one range at a time;
// one Save may also store copies of the range every 2, 3 or 4 weeks. A range is known by its type,
// its entry moment and its dates. Opened by the call type editor, on the type it shows; it closes
// itself as soon as another window of the program becomes active.

#include <QWidget>
#include <optional>
#include <string_view>

#include "common/Result.h"
#include "common/SerialDate.h"
#include "screens/setup/DateFieldsFrame.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace veltrano {

struct DataStore;
struct ShellContext;

class frmEnterTemporaryCallTypeDates final : public QWidget {
    Q_OBJECT
public:
    // Loads the time-limited types and chooses the one the call type editor shows, else the first.
    explicit frmEnterTemporaryCallTypeDates(ShellContext& ctx, QWidget* parent = nullptr);

    // The days of a month for the date checks; none for a month outside 1..12.
    static std::optional<int> GetMonthDays(int year, int month);

    // ---- controls ----------------------------------------------------------------------------
    QComboBox* cboName;
    QLabel* lblID;
    QPushButton* cmdEnterNew;
    QLabel* Label1;
    QListWidget* lstDates;
    DateFieldsFrame dates;  // Frame1 .. cmdDelete
    QLabel* Label8;
    QComboBox* cboRepeatInterval;
    QLabel* Label9;
    QComboBox* cboRepeatNumber;
    QLabel* Label10;
    QPushButton* cmdClose;

private:
    void ListCallTypeDates();
    void Form_Load();
    void cboName_Click();
    void lstDates_Click();
    void cmdEnterNew_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

    void clearListSelection();
    void setEditing(bool on);
    bool report(std::string_view what, const Status& status);

    ShellContext& m_ctx;
    DataStore& m_ds;

    // ---- private state, zero when the window loads --------------------------------------------
    int nCTID = 0;
    int nDateCount = 0;
    Ymd dtStartDate;
    Ymd dtEndDate;
    DateTime dtEntryDate;
    Ymd dtOldStartDate;
    Ymd dtOldEndDate;
    bool m_busy = false;  // the window changes the list itself
};

}  // namespace veltrano
