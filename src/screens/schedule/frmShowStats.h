#pragma once
// The statistics window "Show Statistics": per person the days taken, the days eligible and their
// ratio for one call type, all night calls or a group of call types, cumulative or for one month,
// active or all people, over any choice of day classes; sorted by any column, scrolled and printed.
// While the review window holds a generated schedule it can also show the statistics as they
// would stand with that schedule accepted (dual mode).

#include <QWidget>
#include <string>
#include <vector>

#include "screens/schedule/ReviewLinks.h"
#include "screens/schedule/StatTable.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QScrollBar;

namespace veltrano {

struct ScheduleContext;
struct StatisticsScreenContent;

class frmShowStats final : public QWidget, public StatisticsDualMode {
    Q_OBJECT
public:
    // Loads the window: the lists, the choices at their starting values, the stored cumulative
    // statistics, dual mode when the review window is loaded, and the first table.
    explicit frmShowStats(ScheduleContext& sc, QWidget* parent = nullptr);
    ~frmShowStats() override;

    // Leaves the view with the schedule in memory and dual mode; the stored figures are shown again.
    void CloseDualMode() override;
    // Builds the figures with the schedule under review counted in and offers the toggle button.
    // While those figures are on show the table is rebuilt from the new ones.
    void SetupDualMode() override;

    // Blanks and hides every row, then rebuilds the table.
    void ClearStatRows();
    // Rebuilds the table from the choices and writes the rows and captions.
    void FillStatTable();
    // Works out the row height and the rows that fit, and sets up the scroll bar; places the rows.
    void LayoutStatRows();
    // What the window shows, as its printout takes it.
    StatisticsScreenContent content() const;

    StatTable table;
    StatChoices choices;  // sSortKey, sSortOrder, sStatPeriod, sCallTypeMode, people scope ...
    int nStatRowCount = 0;
    int nRowHeight = 0;  // twips
    int nRowsVisible = 0;
    double dRowGapScale = 1.0;  // f
    bool bRelayout = false;
    bool bDualMode = false;
    bool bShowInMemory = false;
    int bIgnoreEvents = 0;
    std::string sStatsDateRange;

    QGroupBox* Frame4;
    QRadioButton* optGroups;
    QRadioButton* optCallTypes;
    QComboBox* cboCallType;
    QGroupBox* Frame1;
    QRadioButton* optCumulative;
    QRadioButton* optMonth;
    QLabel* lblMonth;
    QComboBox* cboMonth;
    QLabel* lblYear;
    QComboBox* cboYear;
    QLabel* lblOldEra;
    QGroupBox* Frame5;
    QRadioButton* optAll;
    QRadioButton* optActive;
    QGroupBox* Frame2;
    std::vector<QCheckBox*> chkDay;  // 0 holidays, 1..7 Sundays..Saturdays
    QWidget* fraHeads;
    QPushButton* cmdName;
    QPushButton* cmdID;
    QPushButton* cmdTaken;
    QPushButton* cmdEligible;
    QPushButton* cmdTOverE;
    QFrame* fraStat;
    // Row r of the table is element r (element 0 unused).
    std::vector<QLineEdit*> txtName, txtID, txtTaken, txtEligible, txtTOverE;
    QScrollBar* VScroll1;
    QLabel* lblGroupCallTypes;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;
    QPushButton* cmdToggleNew;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void Form_Resize();
    void placeFrames();
    // Gives every name box the room of the name column and ends it after the last whole character
    // that fits, so that no name is cut through a letter.
    void fitNameBoxes();
    int m_nameRoom = 0;  // pixels: the name column's width, the room a name has
    void fillCallTypeList(char mode);
    void readChoices();
    void VScroll1_Change();
    void sortClick(char key);
    void cmdToggleNew_Click();
    void cmdPrint_Click();
    void setOldEraColour(bool inMemory);
    void showMonthControls(bool show);
    std::vector<QLineEdit*> rowBoxes(int i) const;

    ScheduleContext& m_sc;
};

}  // namespace veltrano
