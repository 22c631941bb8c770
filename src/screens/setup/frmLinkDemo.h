#pragma once
// The link demonstration ("Link Demonstration"): a six-week calendar of one month on which a
// click on a day shows the chain of call-type links that carries the chosen call type's
// assignment from day to day, and a report of the month's link set-up errors. A view only: it
// stores nothing, and the working month of the other windows stays as it was. It closes as soon
// as another window of the program becomes active.

#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "common/Clock.h"
#include "engine/analysis/LinkDemonstration.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace veltrano {

class ScrollingRows;
struct DataStore;
struct ShellContext;

class frmLinkDemo final : public QWidget {
    Q_OBJECT
public:
    // Opens on the month next offered for scheduling, for the call type the call type editor shows.
    explicit frmLinkDemo(ShellContext& ctx, QWidget* parent = nullptr);
    ~frmLinkDemo() override;

    int bDemoBusy = 0;
    int nDemoCallTypeID = 0;            // the chosen call type's CTID; 0 with no active call types
    std::vector<int> nDemoCallTypeIDs;  // CTID of option i
    // The month shown.
    int year() const { return m_year; }
    int month() const { return m_month; }

    // Fills the calendar of the month shown, builds its model and writes the report.
    void BuildDemoCalendar();
    // Takes the marks of a shown chain off.
    void ClearLinkMarks();
    void LayoutCallTypeList();
    void FitCallTypeCaptions();

    // ---- controls ----------------------------------------------------------------------------
    QLabel* Label1;
    QLabel* Label2;
    QGroupBox* fraCallType;
    std::vector<QPushButton*> optCallType;
    QScrollBar* VScroll1;
    QGroupBox* frmCalendar;
    QLabel* Label3;
    QComboBox* cboMonth;
    QComboBox* cboYear;
    std::array<QLabel*, 7> lblDayofWeek{};
    std::array<QPushButton*, kCalendarBoxes> chkCalendar{};
    QPlainTextEdit* txtComment;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter and Esc both press Close.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void cboMonthYear_Click();
    void optCallType_Click(int index);
    void chkCalendar_Click(int box);
    void cmdClose_Click();
    // Writes the boxes' captions, ticks and colours from m_boxes.
    void showBoxes();

    ShellContext& m_ctx;
    DataStore& m_ds;
    ScrollingRows* m_rows = nullptr;
    QButtonGroup* m_options = nullptr;
    LcgRandom m_random{1};  // the demonstration never draws, but a session needs a source
    std::unique_ptr<LinkDemonstration> m_demo;
    LinkDemoCalendar m_boxes;
    int m_year = 2000;
    int m_month = 1;
};

}  // namespace veltrano
