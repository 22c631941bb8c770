#pragma once
// The historical schedule viewer: one month as 42 day boxes under the weekday heads, from the
// stored assignments of an accepted or Old Era month, or the pre-schedule of a month without a
// stored schedule. Steps through months and years, pages through days with more rows than a box
// shows, changes the box font and prints the month's calendars. Every month it shows becomes the
// working month.

#include <QDialog>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "reports/calendars/CalendarEntry.h"
#include "screens/views/DesignPlacement.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QResizeEvent;

namespace veltrano {

struct ShellContext;

class frmDisplaySchedule final : public QDialog {
    Q_OBJECT
public:
    // Lays out the window and shows the working month from page 1.
    explicit frmDisplaySchedule(ShellContext& ctx, QWidget* parent = nullptr);

    // Shows nViewMonth / nViewYear from page 1, making it the working month.
    void LoadMonthDisplay();
    // Lines per box for the box font and height, the longest day and the page count.
    void ComputeHistoryPageLayout();
    // Writes page nPage of the month into the boxes.
    void WriteScheduleLines();
    // The horizontal margin of a box in twips: the width of "!" in the box font and 30.
    double MeasureHistoryBoxMargin() const;
    // Prints the month shown: its pre-schedule calendar, or every calendar marked for printing.
    void cmdPrint_Click();

    static constexpr int kBoxCount = 42;
    static constexpr int kDayCount = 7;

    int nBoxLeft = 0;
    int nBoxTop = 0;
    int nBoxHeight = 0;
    int nBoxWidth = 0;
    int nLinesPerBox = 0;
    int nLongestDay = 0;
    int nPageCount = 1;
    int nPage = 1;
    int nViewMonth = 1;
    int nViewYear = 2000;
    bool bPreSchedule = false;
    int nRowCount = 0;
    std::vector<CalendarEntry> nMonthRows;  // the viewer's own copy of the month's rows, by day
    bool bActivated = false;

    QLabel* Label1;
    QLabel* Label2;
    std::array<QLabel*, kDayCount> Label4{};
    std::array<QPlainTextEdit*, kBoxCount> Text1{};
    QPushButton* cmdPriorMonth;
    QPushButton* cmdNextMonth;
    QPushButton* cmdPriorYear;
    QPushButton* cmdNextYear;
    QPushButton* cmdDownFont;
    QPushButton* cmdUpFont;
    QPushButton* cmdPriorPage;
    QPushButton* cmdNextPage;
    QLabel* lblPage;
    QPushButton* cmdPrint;
    QPushButton* cmdExit;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Activate();
    void restoreWorkingMonth();
    void stepMonth(int delta);
    void stepYear(int delta);
    void stepPage(int delta);
    void stepFont(int delta);
    void writePageLine();
    double measure(const std::string& text) const;
    void showError(const std::string& text);

    ShellContext& m_ctx;
    DesignPlacement m_place;
    bool m_loaded = false;
    // Names by identifier, as the last month load found them.
    std::map<int, std::string> m_personNames;
    std::map<int, std::string> m_callTypeNames;
};

}  // namespace veltrano
