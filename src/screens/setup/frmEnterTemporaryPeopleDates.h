#pragma once
// The date ranges of temporary people ("Temporary People Dates"): lists the ranges of the chosen
// person, newest entry first, and enters, rewrites and deletes one range at a time. A range is
// known by its person and its entry moment. Opened by the people editor, on the person it shows;
// it closes itself as soon as another window of the program becomes active.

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

class frmEnterTemporaryPeopleDates final : public QWidget {
    Q_OBJECT
public:
    // Loads the temporary people and chooses the one the people editor shows, else the first.
    explicit frmEnterTemporaryPeopleDates(ShellContext& ctx, QWidget* parent = nullptr);

    // The days of a month for the date checks; none for a month outside 1..12.
    static std::optional<int> DaysInMonth(int year, int month);

    // ---- controls ----------------------------------------------------------------------------
    QLabel* Label8;
    QComboBox* cboName;
    QLabel* lblID;
    QPushButton* cmdEnterNew;
    QLabel* Label1;
    QListWidget* lstDates;
    DateFieldsFrame dates;  // Frame1 .. cmdDelete
    QPushButton* cmdCancel;
    QPushButton* cmdClose;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ListPersonDates();
    void Form_Load();
    void cboName_Click();
    void lstDates_Click();
    void cmdEnterNew_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void cmdCancel_Click();

    void clearListSelection();
    bool report(std::string_view what, const Status& status);

    ShellContext& m_ctx;
    DataStore& m_ds;

    // ---- private state, zero when the window loads --------------------------------------------
    int nPersonID = 0;
    int nDateCount = 0;
    Ymd dtStartDate;
    Ymd dtEndDate;
    DateTime dtEntryDate;
    bool bEditing = false;
    bool bSaveFailed = false;
    bool m_busy = false;  // the window changes the list itself
};

}  // namespace veltrano
