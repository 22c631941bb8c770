#pragma once
// The tools window: checks the statistics against the stored months and assignments, and cleans,
// cuts or replaces the database, each change after an automatic backup. Every operation reports
// through the progress list at the bottom, each line selected as it is written.

#include <QWidget>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace veltrano {

class FileOps;
struct ShellContext;
struct ToolResult;
struct ToolServices;

class frmTools final : public QWidget {
    Q_OBJECT
public:
    // `ops` carries out the file steps of the automatic backups (the system's when null).
    explicit frmTools(ShellContext& ctx, FileOps* ops = nullptr, QWidget* parent = nullptr);

    // Sets sBackupFileName to the name the next automatic backup is given: the data folder,
    // "Veltrano_DB_", the present second as yyyymmdd_hhnnss and ".MDB".
    void SetBackupFileName();

    // Closes, in this order and without a question, whichever of the 21 work windows are open.
    void UnloadWorkForms();

    // The windows UnloadWorkForms closes, in its order.
    static const std::vector<std::string>& WorkForms();

    std::string sBackupFileName;  // the latest automatic backup (or the name the next one is given)

    QLabel* Label8;
    QGroupBox* Frame2;
    QComboBox* cboMonth;
    QComboBox* cboYear;
    QLabel* Label4;
    QGroupBox* Frame5;
    QPushButton* cmdDeleteMonth;
    QLabel* Label3;
    QGroupBox* Frame3;
    QPushButton* cmdRestart;
    QCheckBox* chkRequestsEtc;
    QLabel* lblRestart;
    QGroupBox* Frame4;
    QPushButton* cmdRestartStatistics;
    QLabel* Label2;
    QPushButton* cmdCheckStat;
    QLabel* Label5;
    QPushButton* cmdClean;
    QLabel* Label6;
    QPushButton* cmdNew;
    QLabel* Label7;
    QLabel* Label1;
    QComboBox* cboProgress;
    QPushButton* cmdClose;

private:
    void Form_Activate();
    void cmdCheckStat_Click();
    void cmdClean_Click();
    void cmdDeleteMonth_Click();
    void cmdNew_Click();
    void cmdRestart_Click();
    void cmdRestartStatistics_Click();

    // The confirmation: OK/Cancel, Cancel the default, the stop icon; true for OK. The month tools'
    // questions begin with the warning to check the month.
    bool confirm(const std::string& title, const std::string& question, bool monthTool);
    // The chosen month and year; false when either list has no entry chosen.
    bool chosenMonth(int& year, int& month) const;
    std::string monthText() const;
    std::string yearText() const;
    ToolServices services();
    // Shows the lines of an operation's end and takes its backup's name; ends the program when the
    // database could not be opened again.
    void finish(const ToolResult& result);
    void clearProgress();
    void writeLine(int position, const std::string& line);
    // Every window but the main menu and this one; the rescheduling calendar first, while the
    // database is open, since its closing writes.
    void closeOtherWindows();

    ShellContext& m_ctx;
    FileOps* m_ops;
};

}  // namespace veltrano
