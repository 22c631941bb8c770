#pragma once
// The request tabulation: for every person of a list, the days of each request kind in force over
// a year or a month, and the created months of that period each person took part in. Read-only;
// its load sets the working month.

#include <QDialog>
#include <array>
#include <vector>

#include "screens/views/DesignPlacement.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QScrollBar;

namespace veltrano {

struct ShellContext;
struct ReportContext;
struct VacationSummaryContent;

class frmShowVacationEtc final : public QDialog {
    Q_OBJECT
public:
    // Loads the window: both people lists, one row of labels per person, the year and month lists
    // on the working month, and the first table (active people, the whole year, all months).
    frmShowVacationEtc(ShellContext& ctx, ReportContext& reports, QWidget* parent = nullptr);

    // Fills the title and the rows from the current choices.
    void ShowVacationTable();
    // Works out the rows that fit the frame and sets up the scroll bar; places the rows.
    void LayoutVacationRows();
    // Shortens every name to its label, 120 twips inside it.
    void FitPersonNames();
    // Gives every name label the room up to the ID column and, for a name longer than that, ends
    // the label after the name's last whole letter that fits: a letter is never cut through. The
    // captions stay as they are.
    void fitNameLabels();
    // Pixels from the left of row i's name label to the ID column, less a gap.
    int nameRoom(std::size_t i) const;
    // What the window shows, as its printout takes it.
    VacationSummaryContent content() const;

    int nShowYear = 0;
    int nShowMonth = 1;
    int bLoading = 0;
    int nPeopleRows = 0;
    int nRowHeight = 0;
    int nRowsShown = 0;
    bool bRelayout = false;
    double dRowSpacing = 1.0;

    QLabel* lblTitle;
    QGroupBox* Frame3;
    QRadioButton* optActive;
    QRadioButton* optAllPeople;
    QGroupBox* Frame2;
    QRadioButton* optYear;
    QRadioButton* optMonth;
    QLabel* Label7;
    QComboBox* cboYear;
    QLabel* lblMonth;
    QComboBox* cboMonth;
    QGroupBox* Frame1;
    QRadioButton* optScheduled;
    QRadioButton* optPreScheduled;
    QRadioButton* optAllDays;
    QLabel* lblHPerson;
    QLabel* lblHID;
    QLabel* lblHMoAc;
    QLabel* lblHReq;
    QLabel* lblHNoAss;
    QLabel* lblHVac;
    QLabel* lblHNotAv;
    QLabel* lblHNotAvNight;
    QLabel* lblHNotAvDay;
    QGroupBox* fraData;
    QScrollBar* VScroll1;
    // The row labels, element i for row i (element 0 unused).
    std::vector<QLabel*> lblP, lblID, lblMonthsActive, lblReq, lblNoAss, lblNotA, lblVac, lblNoNight, lblNoDay;
    QPushButton* cmdShowDates;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void VScroll1_Change();
    void cmdPrint_Click();
    void optionClick(bool checked);
    void peopleClick(bool checked);
    std::array<std::vector<QLabel*>*, 9> rowArrays();
    void showError(const std::string& text);

    ShellContext& m_ctx;
    ReportContext& m_reports;
    DesignPlacement m_place;
    int m_firstYear = 0;
};

}  // namespace veltrano
