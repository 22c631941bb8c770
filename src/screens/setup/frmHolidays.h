#pragma once
// The holiday editor ("HOLIDAYS"): the recurring holidays as a column of active boxes, each with
// its "Edit definition" button; the dated holidays in a list with one active box; one definition
// at a time edited in the frame "EDIT HOLIDAY DEFINITION"; and the two weekend observance options.
// It edits the holiday rules held in memory; SAVE and OK store them with the observance options
// and load them again. CANCEL, the close box and an unload by another window put the rules in
// memory back as they were last stored.

#include <QWidget>
#include <vector>

#include "screens/setup/HolidayRules.h"
#include "store/setup/Calendar.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace veltrano {

struct DataStore;
struct ShellContext;

class frmHolidays final : public QWidget {
    Q_OBJECT
public:
    // Shows the holiday rules held in memory.
    explicit frmHolidays(ShellContext& ctx, QWidget* parent = nullptr);

    // ---- controls ----------------------------------------------------------------------------
    QLabel* Label1;
    QGroupBox* fraRecurring;
    QPushButton* cmdEnterRecurring;
    QScrollArea* scrRecurring;
    QWidget* pnlRecurring;
    std::vector<QCheckBox*> chkHoliday;           // one per recurring holiday
    std::vector<QPushButton*> cmdEditDefinition;  // beside each
    QGroupBox* fraNonRecurring;
    QPushButton* cmdEnterNonRecurring;
    QComboBox* cboNonRecurring;
    QCheckBox* chkNRHolActive;
    QPushButton* cmdEditNRDefinition;
    QGroupBox* fraDefinition;
    QLabel* lblHolidayName;
    QLineEdit* txtHolidayName;
    QLabel* lblYear;
    QComboBox* cboYear;
    QLabel* lblMonth;
    QComboBox* cboMonth;
    QLabel* lblDayOfMonth;
    QComboBox* cboDayOfMonth;
    QLabel* lblDayOfWeek;
    QComboBox* cboDayOfWeek;
    QLabel* lblOccurence;
    QComboBox* cboOccurence;
    QLabel* lblOffset;
    QComboBox* cboOffset;
    QGroupBox* fraWeekends;
    QCheckBox* chkSatHol;
    QCheckBox* chkSunHol;
    QPushButton* cmdCancel;
    QPushButton* cmdEnter;
    QPushButton* cmdEnterAndExit;
    QPushButton* cmdExit;

protected:
    // Enter presses OK (or the focused button), Esc presses CANCEL.
    void keyPressEvent(QKeyEvent* event) override;
    // The rules in memory go back to what was last stored.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void ListHolidays();
    void ShowHolidayDefinition();
    void BeginDefinitionEdit();
    void EndDefinitionEdit();
    // Shows the six lists as `lists` holds them (the day list refilled to its length).
    void showLists(const HolidayLists& lists);
    // The choice of a list by the user or by the window, with the rules it runs.
    void chooseList(HolidayList list, int position);
    void cmdEnterRecurring_Click();
    void cmdEnterNonRecurring_Click();
    void startNewHoliday(bool dated);
    void cmdEditDefinition_Click(int i);
    void cmdEditNRDefinition_Click();
    void cboNonRecurring_Click();
    void chkHoliday_Click(int i);
    void chkNRHolActive_Click();
    // Stores the definition under edit, the active flags and the observance options, and loads
    // the rules again; false (error shown, screen kept) when the store refused.
    bool cmdEnter_Click();
    void cmdEnterAndExit_Click();
    void cmdCancel_Click();
    void cmdExit_Click();
    void rebuildRecurringRows(int count);

    ShellContext& m_ctx;
    DataStore& m_ds;
    HolidayLists m_lists;
    int nHolidaySelID = 0;
    int nRecurringCount = 0;
    int nNonRecurringCount = 0;
    std::vector<int> nRecurringRows;
    std::vector<int> nNonRecurringRows;
    int bBusy = 0;
    // What was last stored (or loaded): put back in memory when the window closes unsaved.
    HolidayRules m_storedRules;
    int m_storedSatOnFriday = 0;
    int m_storedSunOnMonday = 0;
};

}  // namespace veltrano
