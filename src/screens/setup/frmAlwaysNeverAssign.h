#pragma once
// Always / never assignment rules and people kept apart ("Always / Never Assign"). The upper
// frame says, for one active person, call type and day class, whether the person is treated
// normally, always assigned or never assigned, and on which occurrences of the weekday in the
// month; the lower frame says whether two active people may be scheduled together. Every click
// stores its effect at once; OK only closes. Two resumable searches walk the rules that are not
// Normal and the pairs that are kept apart.

#include <QWidget>
#include <array>
#include <string_view>

#include "screens/setup/RuleSearches.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace veltrano {

struct DataStore;
struct ShellContext;

class frmAlwaysNeverAssign final : public QWidget {
    Q_OBJECT
public:
    // Fills the lists with the active people and call types and shows the first rule.
    explicit frmAlwaysNeverAssign(ShellContext& ctx, QWidget* parent = nullptr);

    // ---- controls: always / never assign -------------------------------------------------------
    QGroupBox* Frame1;
    QLabel* Label1;
    QComboBox* cboPeople;
    QLabel* Label2;
    QComboBox* cboCallType;
    QLabel* Label3;
    QComboBox* cboDay;
    QLabel* Label6;
    QRadioButton* optNormal;
    QRadioButton* optAlways;
    QRadioButton* optNeverEligible;
    QRadioButton* optNeverNotEligible;
    QLabel* Label7;
    QPushButton* cmdAll;
    QCheckBox* chkFirst;
    QCheckBox* chkSecond;
    QCheckBox* chkThird;
    QCheckBox* chkFourth;
    QCheckBox* chkFifth;
    QCheckBox* chkSecondToLast;
    QCheckBox* chkLast;
    QPushButton* cmdFindNotNormal;

    // ---- controls: people kept apart ---------------------------------------------------------
    QGroupBox* Frame2;
    QLabel* Label4;
    QComboBox* cboNotSamePeople1;
    QLabel* Label5;
    QComboBox* cboNotSamePeople2;
    QRadioButton* optMayAssignTogether;
    QRadioButton* optMayNotAssignSameNight;
    QRadioButton* optNotTogether;
    QPushButton* cmdFindNotTogether;

    QPushButton* cmdOK;
    QLabel* lblstatus;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // ---- the window's procedures -------------------------------------------------------------
    void EnableOccurrenceChecks();
    void ResetOccurrenceChecks();
    void ShowAssignRule();
    void SaveAssignRule();

    // ---- events ------------------------------------------------------------------------------
    void Form_Load();
    void optAction_Click(int action);
    void optNormal_Click();
    void cmdAll_Click();
    void cmdFindNotNormal_Click();
    void cboNotSamePeople_Click();
    void optKind_Click(int kind);
    void optNotTogether_Click();
    void cmdFindNotTogether_Click();

    // ---- helpers -----------------------------------------------------------------------------
    void buildControls();
    std::array<QCheckBox*, 7> occurrenceChecks() const;
    std::array<QRadioButton*, 4> actionOptions() const;
    std::array<QRadioButton*, 3> kindOptions() const;
    // The selected person, call type and day; false while a list has no selection.
    bool selectedRule(int& personId, int& ctid, int& day) const;
    // Shows the rule `text` of day `day`: its action and, on a weekday rule, its ticked words.
    void showRuleText(int day, const std::string& text);
    void selectKind(int kind);
    void takePair();
    bool report(std::string_view what, const Status& status);

    ShellContext& m_ctx;
    DataStore& m_ds;
    QButtonGroup* m_actions = nullptr;
    QButtonGroup* m_kinds = nullptr;

    // ---- private state -------------------------------------------------------------------------
    int bBusy = 0;
    RuleCell m_findRule;      // nFindPersonIndex, nFindCallTypeIndex, nFindDay
    PairPosition m_findPair;  // nFindPairFirst, nFindPairSecond
    int nPerson1 = 0;
    int nPerson2 = 0;
};

}  // namespace veltrano
