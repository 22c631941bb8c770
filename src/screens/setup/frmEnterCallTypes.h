#pragma once
// The call type editor ("CALL/WORK TYPES"): creates call and work types and changes every stored
// attribute of one type at a time, its links to the types of following days ("Linked Call") and
// the listing of all types ("Show All"). It edits the in-memory call-type table and writes the
// whole table back each time the type on screen is committed: whenever another type is chosen,
// on Save and OK, and before a listing or a dependent window opens. There is no question about
// unsaved edits; Cancel and the close box drop what was not committed.

#include <QString>
#include <QWidget>
#include <array>
#include <string_view>

#include "common/Result.h"

class QComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace veltrano {

class PromptSelection;
struct CallTypeRow;
struct DataStore;
struct ShellContext;

class frmEnterCallTypes final : public QWidget {
    Q_OBJECT
public:
    // Loads the call types and shows the first one, or the new-type state when there is none.
    explicit frmEnterCallTypes(ShellContext& ctx, QWidget* parent = nullptr);

    // The CTID of the type shown, or in the new-type state the identifier the new type will get.
    int nCallTypeSelID = 0;

    // ---- controls ----------------------------------------------------------------------------
    QLabel* lblCallWorkType;
    QComboBox* cboCWType;
    QLabel* lblID;
    QPushButton* cmdNewCT;
    QGroupBox* fraGeneral;
    QCheckBox* chkActive;
    QCheckBox* chkNightCall;
    QCheckBox* chkManualOnly;
    QLabel* lblMinimum;
    QLineEdit* txtMinNPeopleTS;
    QLabel* lblMaximun;
    QLineEdit* txtNPeopleTS;
    QCheckBox* chkSubset;
    QPushButton* cmdSubset;
    QCheckBox* chkTemporary;
    QPushButton* cmdShowDates;
    QLabel* lblPriority;
    QComboBox* cboPriority;
    QGroupBox* fraEqual;
    QComboBox* cboEqual;
    QLabel* lblStatisticalGroup;
    QComboBox* cboGroup;
    QGroupBox* fraDaysActive;
    std::array<QCheckBox*, 8> chkDaysApp{};  // 0 holidays, 1..7 Sundays..Saturdays
    QGroupBox* fraLinkedCall;
    QLabel* lblFrom;
    QLabel* lblIsFollowedBy;
    QComboBox* cboLCType;
    QLabel* lblLCID;
    QGroupBox* fraFollowingDay;
    std::array<QCheckBox*, 8> chkDaysLink{};          // 1..7 (0 unused)
    std::array<QCheckBox*, 10> chkDaysLinkHoliday{};  // 1..9 (0 unused)
    QPushButton* cmdDemoLinks;
    QPushButton* cmdShowAll;
    QPlainTextEdit* txtShowAll;
    QPushButton* cmdMakeActive;
    QPushButton* cmdMakeInactive;
    QPushButton* cmdCompatibleCallTypes;
    QPushButton* cmdEnter;
    QPushButton* cmdEnterAndExit;
    QPushButton* cmdExit;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Enter presses Save (or the focused button), Esc presses Cancel.
    void keyPressEvent(QKeyEvent* event) override;
    // Cancel's step: the group statistics are rebuilt when they are due; nothing is committed.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- the window's procedures -------------------------------------------------------------
    void ShowCallType();
    void ShowDaysActive();
    void ClearForNewCallType();
    // Column nCallTypeSel of the call-type grid as the controls show it; its links are taken from
    // the link boxes into the grid first.
    CallTypeRow CallTypeFromControls();
    // Commits the new type being typed (nothing when its name is empty or the placeholder).
    Status AddCallType();
    void ShowLinks();
    void StoreLinks();
    // Fits the whole heading (m_fromCaption) to the label's current width.
    void FitFromCaption();
    // Shows `caption` whole in the heading and keeps it for the fitting.
    void setFromCaption(const QString& caption);
    void BuildCallTypeListing(int first, int last);

    // ---- events ------------------------------------------------------------------------------
    void Form_Load();
    void cboCWType_Change(const QString& text);
    // The commit step. `fromList`: the user (or the window) chose the box's current entry;
    // otherwise a button runs it, and a typed name ends in the new-type state. False when the
    // store refused the commit: the error has been shown and the screen is kept.
    bool cboCWType_Click(bool fromList);
    void cmdNewCT_Click();
    void cmdEnter_Click();
    void cmdEnterAndExit_Click();
    void cmdExit_Click();
    void cmdMakeAll_Click(bool active);
    void cmdSubset_Click();
    void cmdShowDates_Click();
    void cmdCompatibleCallTypes_Click();
    void cmdDemoLinks_Click();
    void cmdShowAll_Click();
    void chkActive_Click();
    void chkManualOnly_Click();
    void chkSubset_Click();
    void cboGroup_Click();
    void txtMinNPeopleTS_LostFocus();
    void txtNPeopleTS_LostFocus();
    void cboLCType_Click(int index);
    void chkDaysLink_Click(QCheckBox* box);

    // ---- helpers -----------------------------------------------------------------------------
    void buildControls();
    void applySubsetLook();
    void updateButtons();
    void refillPriorities(int count);
    void selectTypeEntry(int index);
    void removeSurplusGroup();
    void placeListing();
    void openForm(std::string_view name);
    // True on success; otherwise says what failed (`what`, in plain words) with the store's text.
    bool report(std::string_view what, const Status& status);
    void rebuildGroupStatistics();
    // The column whose link fields the frame edits: the type in the editor, or the working column
    // of the type about to be created.
    int linkColumn() const;
    std::array<QCheckBox*, 16> linkBoxes() const;

    ShellContext& m_ctx;
    DataStore& m_ds;

    // ---- private state, reset when the window loads -----------------------------------------
    int nCallTypeSel = 0;
    int nLinkTypeSel = 0;
    QString sTypedName;
    QString m_fromCaption;  // the heading of the links frame before it is fitted
    int nLastCTID = 0;
    int bBusy = 0;
    int bGroupEdited = 0;
    // Qt keeps the current entry while the user types: the window remembers that the box was
    // typed into since the last handled selection, and which entry that selection left.
    bool m_typed = false;
    int m_handledIndex = 0;
    // The number box typed into and not yet left (1 Minimum, 2 Maximum, 0 none).
    int m_pendingNumberBox = 0;
    // The prompt of the type box is selected whenever the box shows it and gets the focus.
    PromptSelection* m_prompt = nullptr;
};

}  // namespace veltrano
