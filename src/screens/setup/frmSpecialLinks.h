#pragma once
// The request link editor ("Request Links"): standing requests of chosen people that whenever
// one of them takes the source call type on the source weekday, the same person also takes the
// destination call type up to six days before or after. Links are listed by their description;
// one link at a time is edited, and Save and Delete write it at once. Leaving an edited link asks
// whether to save it.

#include <QWidget>
#include <string_view>
#include <vector>

#include "common/Result.h"
#include "screens/setup/RequestLinkEditing.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace veltrano {

struct DataStore;
struct ShellContext;
class ScrollingRows;

class frmSpecialLinks final : public QWidget {
    Q_OBJECT
public:
    // Loads the call types, the active people and the stored links; the editor starts empty.
    explicit frmSpecialLinks(ShellContext& ctx, QWidget* parent = nullptr);

    // ---- controls ----------------------------------------------------------------------------
    QLabel* Label5;
    QListWidget* lstLinks;
    QGroupBox* fraLinkDefinition;
    QLabel* lblLink;
    QComboBox* cboSourceCT;
    QLabel* lblOn;
    QComboBox* cboSourceDay;
    QLabel* lblTo;
    QComboBox* cboDestinationCT;
    QLabel* lblOnThe;
    QComboBox* cboDestinationDay;
    QGroupBox* fraHolidayS;
    QRadioButton* optSAlways;
    QRadioButton* optSHol;
    QRadioButton* optSNotHol;
    QGroupBox* fraHolidayD;
    QRadioButton* optDAlways;
    QRadioButton* optDHol;
    QRadioButton* optDNotHol;
    QCheckBox* chkBidirectional;
    QCheckBox* chkDefault;
    QCheckBox* chkManual;       // never visible
    QCheckBox* chkNoViolation;  // never visible
    QGroupBox* fraPeople;
    std::vector<QCheckBox*> chkPerson;  // one per active person, objectName "chkPerson(i)"
    QScrollBar* VScroll1;
    QPushButton* cmdSelectAll;
    QPushButton* cmdClearAll;
    QPushButton* cmdNew;
    QPushButton* cmdSave;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;
    QLabel* Label6;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- the window's procedures -------------------------------------------------------------
    // Asks about unsaved edits of the link in the editor; true when the user chose Cancel.
    bool ConfirmUnsavedLink();
    void ListLinks();
    void DisableLinkEditor();
    void EnableLinkEditor();
    void FillDestinationDays();
    void LayoutPeopleList();

    // ---- events ------------------------------------------------------------------------------
    void Form_Load();
    void lstLinks_Click();
    void cmdNew_Click();
    // Stores the link in the editor; false when nothing could be stored (the error has been shown).
    bool cmdSave_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void selectAllPeople(bool checked);

    // ---- helpers -----------------------------------------------------------------------------
    void buildControls();
    int storedCount() const;
    LinkRecord storedRecord(int row) const;
    LinkEditorValues editorValues() const;
    // The record the editor shows, on the stored link of the editor's row (zeros for a new one).
    LinkRecord shownRecord() const;
    std::vector<int> activePersonIds() const;
    std::vector<bool> personChecks() const;
    // The entry of a call type list whose CTID is `ctid`, -1 when it is not listed.
    int callTypeEntry(int ctid) const;
    std::optional<int> callTypeOfEntry(const QComboBox* list) const;
    bool report(std::string_view what, const Status& status);

    ShellContext& m_ctx;
    DataStore& m_ds;
    ScrollingRows* m_rows = nullptr;

    // ---- editor state ----------------------------------------------------------------------------
    int nLinkSelID = 0;
    int nLinkSelRow = 0;
    int bAskingSave = 0;
    bool m_dayAndNight = false;
};

}  // namespace veltrano
