#pragma once
// The request dates window: for one person, one request kind and one year, month by month, the
// days on which an entry of that kind is in force and whether each month has a current schedule.
// It changes nothing stored; every activation sets the working month.

#include <QWidget>
#include <array>

#include "screens/views/DesignPlacement.h"

class QComboBox;
class QLabel;
class QPushButton;
class QResizeEvent;

namespace veltrano {

struct ShellContext;
struct ReportContext;
struct PersonDatesContent;

class frmShowDates final : public QWidget {
    Q_OBJECT
public:
    // Loads the window: the twelve rows and the kind list (the request kinds as they stand now).
    frmShowDates(ShellContext& ctx, ReportContext& reports, QWidget* parent = nullptr);

    // Refreshes the twelve rows from the three lists' current choices.
    void ShowPersonDates();
    // What the window shows, as its printout takes it.
    PersonDatesContent content() const;

    bool bFillingLists = false;   // the activation is positioning the lists: Clicks only record
    bool bPositionsKept = false;  // the first activation chose the defaults; later ones restore
    int nPersonListIndex = 0;
    int nKindListIndex = 0;
    int nYearListIndex = 0;

    QLabel* Label1;
    QComboBox* cboPerson;
    QPushButton* cmdPriorPerson;
    QPushButton* cmdNextPerson;
    QLabel* Label2;
    QComboBox* cboShow;
    QPushButton* cmdPriorRequestOption;
    QPushButton* cmdNextRequestOption;
    QLabel* Label3;
    QComboBox* cboYear;
    QPushButton* cmdPriorYear;
    QPushButton* cmdNextYear;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    std::array<QLabel*, 13> lblMonth{};  // 1..12
    std::array<QLabel*, 13> lblStatus{};
    std::array<QLabel*, 13> lblDates{};
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Activate();
    void listClick(QComboBox* list, int& kept, int position);
    void step(QComboBox* list, int by);
    void cmdPrint_Click();
    void placeArrows();
    void showError(const std::string& text);

    ShellContext& m_ctx;
    ReportContext& m_reports;
    DesignPlacement m_place;
};

}  // namespace veltrano
