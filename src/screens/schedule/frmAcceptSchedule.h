#pragma once
// The schedule review window: the month's schedule in memory as a calendar of day boxes, paged
// when a day holds more rows than a box shows, with its rule violations, the step to other
// solutions, the statistics with the schedule counted in, and the decisions: accept (and print)
// or reject. Rejecting stores nothing and returns to the window the schedule came from.

#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "screens/schedule/AcceptLayout.h"
#include "screens/schedule/ReviewLinks.h"
#include "screens/views/DesignPlacement.h"

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QResizeEvent;

namespace veltrano {

struct ScheduleContext;
class AlternativeSolutions;
class SessionSolutionRuns;

class frmAcceptSchedule final : public QWidget, public ScheduleUnderReview {
    Q_OBJECT
public:
    // Loads the window over the schedule in memory of the working month (the search for the
    // fewest violations runs first when the option asks for it).
    explicit frmAcceptSchedule(ScheduleContext& sc, QWidget* parent = nullptr);
    ~frmAcceptSchedule() override;

    int nfrmAcceptFMonth() const override { return m_nfrmAcceptFMonth; }
    int nfrmAcceptFYear() const override { return m_nfrmAcceptFYear; }

    // Sets nLinesPerBox, nLongestDay and nPageCount for the boxes' font and size.
    void ComputeAcceptPageLayout();
    // Rewrites every day box for nCurrentPage and the solution and violation indicators.
    void ShowScheduleGrid();
    // Rewrites the violation list.
    void ShowViolations();
    // The fitting margin of a box in twips: the width of "!" in the box font plus 30.
    double MeasureAcceptBoxMargin() const;
    // Stores the schedule (print mode -1: no printing; 0: the report and the calendars after the
    // commit), then closes the window. A store failure is shown and keeps the window.
    void AcceptSchedule(int printMode);

    int nAcceptMonth = 0;
    int nAcceptYear = 0;
    int nAcceptMode = 0;  // -1 rescheduled, 1 edited, 0 new
    bool bActivated = false;
    bool bAccepted = false;
    int nLinesPerBox = 0;
    int nLongestDay = 0;
    int nPageCount = 1;
    int nCurrentPage = 1;
    int nSeenCount() const;

    std::array<QPlainTextEdit*, kDayBoxCount> Text1{};
    std::array<QLabel*, 7> Label4{};
    QLabel* Label1;
    QLabel* Label2;
    QPlainTextEdit* txtViolations;
    QPushButton* cmdDownFont;
    QPushButton* cmdUpFont;
    QPushButton* cmdPriorPage;
    QPushButton* cmdNextPage;
    QLabel* lblPage;
    QPushButton* cmdNextSolution;
    QLabel* lblNextSolution;
    QPushButton* cmdShowStatistics;
    QPushButton* cmdToggleViolations;
    QLabel* lblRuleViolations;
    QPushButton* cmdReject;
    QPushButton* cmdAcceptOnly;
    QPushButton* cmdAccept;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void Form_Activate();
    void putBackWorkingMonth();
    BoxTextMeasurer measurer() const;
    void writePageIndicator(PageWording wording = PageWording::Plain);
    void stepFont(int delta);
    void stepPage(int delta);
    void cmdNextSolution_Click();
    void cmdToggleViolations_Click();
    void cmdShowStatistics_Click();
    void PrintAcceptedSchedule(int printMode);
    void relayoutAfterRun();
    void reportError(const std::string& text);

    ScheduleContext& m_sc;
    DesignPlacement m_place;
    std::unique_ptr<SessionSolutionRuns> m_runs;
    std::unique_ptr<AlternativeSolutions> m_alternatives;
    int m_nfrmAcceptFMonth = 0;
    int m_nfrmAcceptFYear = 0;
    bool m_loaded = false;
    bool m_closing = false;
    bool m_busy = false;
};

}  // namespace veltrano
