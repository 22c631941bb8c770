#pragma once
// The reports window: prints the statistics, the month's calendars and individual schedules, the
// weekly and daily schedules of any stored month, and exports months as spreadsheet files or HTML
// pages. A printer panel chooses the printer, its orientation, the report font and whether the
// items of one request form a single document.

#include <QWidget>
#include <string>
#include <vector>

#include "common/SerialDate.h"
#include "reports/listings/ListingGrids.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace veltrano {

struct ShellContext;
struct ReportContext;

class frmPrintSchedule final : public QWidget {
    Q_OBJECT
public:
    frmPrintSchedule(ShellContext& ctx, ReportContext& reports, QWidget* parent = nullptr);

    // Computes dtFirstWeekStart and refills the week range lists.
    void FillWeekRange();
    // Refills cboFont for the current printer and selects the saved font.
    void FillPrinterFonts();

    // ---- window state ----
    int bSuppressEvents = 0;
    int nReportType = 0;  // 0 none, 1 daily, 2 weekly, 3 month's schedule, 4 spreadsheet, 5 HTML
    Ymd dtFirstWeekStart;
    std::string sSpreadsheetAxis = "y";
    int nWeekStartDay = 1;

    // ---- printer panel state ----
    bool bPrinterError = false;
    std::string sPrinterErrorText;
    std::vector<std::string> sPrinterNames;
    std::vector<int> nPrinterOrientations;
    std::vector<std::string> sPrinterFonts;
    bool bSingleDocument = false;

    // ---- controls ----
    QLabel* lblYear;
    QLabel* lblMonth;
    QComboBox* cboMonth;
    QComboBox* cboYear;
    QLabel* lblNonExistant;
    QWidget* fraButtons;
    QPushButton* cmdPrintCumStats;
    QPushButton* cmdPrintMonthStats;
    QPushButton* cmdPrint;
    QPushButton* cmdWeeklySchedule;
    QPushButton* cmdPrintDailySchedule;
    QPushButton* cmdSpreadsheet;
    QPushButton* cmdCreateHTML;
    QPushButton* cmdExit;
    QFrame* fraSelect;
    QCheckBox* chkPeople;
    QCheckBox* chkCallTypes;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* cboDayWeekFrom;
    QComboBox* cboDayWeekTo;
    QLabel* lblSWeek;
    QComboBox* cboStartWeeklyDay;
    QRadioButton* optY;
    QRadioButton* optX;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QLabel* Label4;
    QComboBox* cboPrinter;
    QGroupBox* Frame1;
    QRadioButton* optPortrait;
    QRadioButton* optLandscape;
    QLabel* Label1;
    QComboBox* cboFont;
    QCheckBox* chkSingleDocument;

private:
    void buildControls();
    void PrinterSetup();
    void Form_Activate();
    void monthOrYearClick(bool month);
    void cmdPrintDailySchedule_Click();
    void cmdWeeklySchedule_Click();
    void cmdPrint_Click();
    void cmdSpreadsheet_Click();
    void cmdCreateHTML_Click();
    void cmdPrintCumStats_Click();
    void cmdPrintMonthStats_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cboPrinter_Click();
    void cboFont_Click();
    void orientationClick(QRadioButton* option, int orientation);
    void chkSingleDocument_Click(bool ticked);

    void runPrintRequest();
    void runExport();
    void showPanel(bool shown);
    void setMonthListsEnabled(bool enabled);
    // Fills both range lists with 1..count and presets the range.
    void fillRangeNumbers(int count, bool selectLast);
    bool monthHasSchedule(bool& hasSchedule);
    // The status line `text`, with `why` (a failed export's reason) as its tool tip.
    void showStatus(const std::string& text, const std::string& why = "");
    void noScheduleNotice();
    void preScheduleNotice();
    std::string monthYearUpper() const;
    void printerErrorBox();
    void databaseError(const std::string& text);
    int selectedYear() const;

    ShellContext& m_ctx;
    ReportContext& m_reports;
    ListingGrids m_grids;
};

}  // namespace veltrano
