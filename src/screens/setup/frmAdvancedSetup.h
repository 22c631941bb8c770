#pragma once
// The advanced options ("Advanced Options"): which kinds of day are scheduled, the first and last
// day of the month to schedule, weekend day spacing, how subset call types combine on one
// person's day, and minimum-first / maximize. Every click changes its option in memory at once;
// nothing is stored here (the create-schedule window stores the options when it is closed). The
// window closes as soon as another window of the program becomes active.

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace veltrano {

struct DataStore;
struct ShellContext;

class frmAdvancedSetup final : public QWidget {
    Q_OBJECT
public:
    // Shows the options held in memory.
    explicit frmAdvancedSetup(ShellContext& ctx, QWidget* parent = nullptr);

    // True while the window fills or resets its own controls.
    bool bFilling = false;

    // ---- controls ----------------------------------------------------------------------------
    QLabel* lblHeading;
    QGroupBox* fraDays;
    QCheckBox* chkHol;
    QCheckBox* chkSun;
    QCheckBox* chkMon;
    QCheckBox* chkTue;
    QCheckBox* chkWed;
    QCheckBox* chkThu;
    QCheckBox* chkFri;
    QCheckBox* chkSat;
    QComboBox* cboStart;
    QComboBox* cboFinish;
    QCheckBox* chkMinFirst;
    QCheckBox* chkMaxOverMinSchedule;
    QGroupBox* fraWeekendSpacing;
    QCheckBox* chkSpaceWEDay;
    QComboBox* cboWESpacingOffset;
    QGroupBox* fraSubsets;
    QRadioButton* optAllowOnlyOneSubset;
    QRadioButton* optAllowMultiple;
    QCheckBox* chkBiasAgainstMultipleSubsetAssingments;
    QGroupBox* fraSelect;
    QComboBox* cboSubset1;
    QComboBox* cboSubset2;
    QCheckBox* chkDoNotAllowTogether;
    QPushButton* cmdRestoreDefaults;
    QPushButton* cmdOK;

private:
    void buildControls();
    void Form_Activate();
    void Form_Deactivate();
    // The identifier of the subset type at `position` of the subset lists; 0 for none.
    int subsetIdAt(int position) const;
    int subsetCount() const;
    // Checks the pair box for the types selected in both lists.
    bool IsPairNotAllowedTogether() const;
    // Enables or disables the subset choices below the two option buttons.
    void enableSubsetChoices(bool enabled);
    void chkDay_Click(int day);
    void chkMaxOverMinSchedule_Click();
    void cboSubset_Click();
    void chkDoNotAllowTogether_Click();
    void cmdRestoreDefaults_Click();

    ShellContext& m_ctx;
    DataStore& m_ds;
    std::array<QCheckBox*, 8> m_dayBoxes{};
};

}  // namespace veltrano
