#pragma once
// The people editor ("PEOPLE"): enters the people of the group and changes them one at a time,
// with the call and work types each takes (maximum days per month and a percentage for each), the
// share of full time, the active, inactive and temporary states and the days the person is
// active. It edits the in-memory people grid and writes the person on screen back whenever a
// selection is handled: another person chosen, Save, OK, Enter New Person, Enter Dates or Show
// All. There is no question about unsaved edits; Cancel and the close box drop them. People are
// never deleted here.

#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "common/Result.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace veltrano {

struct DataStore;
struct PersonRow;
struct ShellContext;
class ScrollingRows;
class PromptSelection;

class frmPeople final : public QWidget {
    Q_OBJECT
public:
    // Loads the people and shows the first by name, or the new-person entry when there is nobody.
    explicit frmPeople(ShellContext& ctx, QWidget* parent = nullptr);

    // The person the controls show: 0 the new-person entry, 1..n a column of the people grid (and
    // the entry of the person list), n + 1 a new person whose name is being typed.
    int nPersonsel = 0;
    // The PersonID the temporary people dates window opens on; 0 for none. Set by Enter Dates.
    int nShowPersonID = 0;

    // ---- controls ----------------------------------------------------------------------------
    QGroupBox* Frame5;
    QComboBox* cboPeople;
    QLabel* lblIDNumber;
    QPushButton* cmdNewPerson;
    QGroupBox* fraStatus;
    QRadioButton* optActive;
    QRadioButton* optInactive;
    QGroupBox* fraTemporary;
    QCheckBox* chkTemporary;
    QPushButton* cmdEnterDates;
    QGroupBox* fraFTE;
    QLineEdit* txtPercentFTE;
    QGroupBox* fraVacation;  // never shown
    QLineEdit* txtMinimum;
    QLineEdit* txtMaximum;
    QGroupBox* fraActiveDays;
    std::array<QCheckBox*, 8> chkDaysActive{};  // 0 holidays, 1..7 Sunday..Saturday
    QCheckBox* chkActHolInacDay;
    QLabel* lblTypesTaken;
    QLabel* lblPercentThisCall;
    QLabel* lblMaxCallDays;
    QGroupBox* fraCallType;
    std::vector<QCheckBox*> chkCallType;          // row i: the (i + 1)-th active call type
    std::vector<QLineEdit*> txtPercentThisCall;
    std::vector<QLineEdit*> txtMaxCallDays;
    QScrollBar* VScroll1;
    QPushButton* cmdShowAll;
    QPlainTextEdit* txtShowAll;
    QPushButton* cmdEnter;
    QPushButton* cmdEnterAndExit;
    QPushButton* cmdExit;

protected:
    // Enter presses Save (or the focused button), Esc presses Cancel.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- the window's procedures -------------------------------------------------------------
    void ShowPerson();
    void ClearForNewPerson();
    // Column nPersonsel from the controls: stored (and the grid reloaded after a rename) only when
    // a control differs from what its field would store.
    Status SavePersonChanges();
    // The typed new person with the next PersonID and the default request links, in one
    // transaction; nothing for an empty name or the new-person entry's own text.
    Status AddPerson();
    void LayoutPeopleCallTypeRows();
    void FitPeopleCallTypeCaptions();
    void BuildPeopleListing(int first, int last);

    // ---- events ------------------------------------------------------------------------------
    void Form_Load();
    void cboPeople_Change(const QString& text);
    // Handling a selection. `fromList`: an entry was chosen; otherwise a button runs it, and a
    // typed name ends on the new-person entry. False when the store refused: the error has been
    // shown and the screen is kept.
    bool cboPeople_Click(bool fromList);
    void cmdEnter_Click();
    void cmdEnterAndExit_Click();
    void cmdExit_Click();
    void cmdNewPerson_Click();
    void cmdEnterDates_Click();
    void cmdShowAll_Click();
    void optActive_Click();
    void chkDaysActive0_Click();
    void chkCallType_Click(int i);
    void txtPercentFTE_Change();
    void txtPercentFTE_LostFocus();
    void txtPercentThisCall_LostFocus(int i);
    void txtMaxCallDays_LostFocus(int i);

    // ---- helpers -----------------------------------------------------------------------------
    void buildControls();
    void createCallTypeRows();
    void placeRowColumns();
    // The person on screen as its grid column would store it, built on `base`.
    PersonRow rowFromControls(const PersonRow& base) const;
    // Every clamp a box applies when it is left, for Enter and the buttons that save in place.
    void applyClamps();
    void fillPersonList();
    void selectEntry(int index);
    void showDays();
    void placeListing();
    // True on success; otherwise says what failed (`what`, in plain words) with the store's text.
    bool report(std::string_view what, const Status& status);

    ShellContext& m_ctx;
    DataStore& m_ds;
    ScrollingRows* m_rows = nullptr;

    // ---- private state, reset when the window loads -----------------------------------------
    QString sTypedName;
    int nLastPersonID = 0;
    int bInSelection = 0;
    // Qt keeps the current entry while the user types: the window remembers that the box was
    // typed into since the last handled selection, and which entry that selection left.
    bool m_typed = false;
    int m_handledIndex = 0;
    // The share of full time as it stood when its box took the focus.
    std::optional<QString> m_fteOnEntry;
    // The new-person entry of the person box is selected whenever the box shows it and gets the focus.
    PromptSelection* m_prompt = nullptr;
};

}  // namespace veltrano
