#pragma once
// The pre-schedule display of the working month, in one of two views chosen by the request
// calendar: 1 the stored fixed assignments and requests by name in day boxes, paged when a day
// holds more lines than a box shows; 2 the pre-schedule numbers of every day, the boxes coloured
// by the day's excess of people, each day's verdict of the set-up test and the details on request.
// Both views print. The window closes as soon as another window of the program becomes active, so
// each showing starts afresh.

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/calendars/CalendarEntry.h"
#include "screens/schedule/AcceptLayout.h"
#include "screens/schedule/PreScheduleView.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QResizeEvent;

namespace veltrano {

struct ScheduleContext;
class DesignPlacement;

class frmDisplayPreSchedule final : public QDialog {
    Q_OBJECT
public:
    // `nRequestPreSchedule` answers which view the request calendar asks for (1 or 2); the window
    // asks it whenever it needs to know its view.
    frmDisplayPreSchedule(ScheduleContext& sc, std::function<int()> nRequestPreSchedule, QWidget* parent = nullptr);
    ~frmDisplayPreSchedule() override;

    // View 1: rows per box, the longest day and the page count for the box font and size.
    void ComputePreSchedulePageLayout();
    // Writes the day line of every box of the month, and view 1's lines of nCurrentPage.
    void WriteDayNumbers();
    void WritePreScheduleLines();
    // The fitting margin of the boxes in twips: the width of "!" in the box font and 30.
    double MeasurePreScheduleBoxMargin() const;
    // View 2: the box font on every box of the month and the texts cut to six lines of the box.
    void FitNumbersText();
    // Prints the view: the pre-schedule calendar, or the numbers with their details.
    void cmdPrint_Click();

    static constexpr int kBoxCount = 42;

    int nBoxLeft = 0;
    int nBoxTop = 0;
    int nBoxHeight = 0;
    int nBoxWidth = 0;
    std::vector<CalendarEntry> nEntryRows;  // view 1: the month's rows taken at activation
    int nEntryRowCount = 0;
    int nLinesPerBox = 0;
    int nLongestDay = 0;
    int nPageCount = 1;
    int nCurrentPage = 1;
    bool bSetupTestPassed = false;  // view 2: no day short of people or failed

    std::array<QPlainTextEdit*, kBoxCount> Text1{};
    std::array<QLabel*, 7> Label4{};
    QLabel* Label1;
    QLabel* Label2;
    QLabel* lblPage;
    QPushButton* cmdDownFont;
    QPushButton* cmdUpFont;
    QPushButton* cmdPriorPage;
    QPushButton* cmdNextPage;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;
    QPlainTextEdit* txtDetails;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Activate();
    void showCalendarView();
    void showNumbersView();
    void stepPage(int delta);
    void stepFont(int delta);
    void toggleDetails();
    void writePageIndicator();
    void fitNumbersFont();
    void setBoxText(int box, const std::string& text);
    BoxTextMeasurer measurer() const;
    DayBoxMonth month() const;
    void showError(const std::string& text);

    ScheduleContext& m_sc;
    std::function<int()> m_requestedView;
    std::unique_ptr<DesignPlacement> m_place;
    bool m_loaded = false;
    int m_filledView = 0;                 // the view the last activation filled, 0 before
    std::vector<std::string> m_dayLines;  // the day line of every box, ending in CR LF
    std::vector<DayBoxRow> m_rows;        // view 1: the rows with their names
    PreScheduleNumbersView m_numbers;     // view 2: the texts before fitting
};

}  // namespace veltrano
