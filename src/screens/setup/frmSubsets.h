#pragma once
// The subset editor ("Subsets"): for the subset type shown in the call type editor, which active
// call types form its set and how it is assigned with them (highest or lowest priority type, by
// statistics, and whether it is an office call). Every opening starts from the stored rows; OK
// stores the set and the option in one transaction; Cancel, and any other window of the program
// becoming active, close it without storing.

#include <QWidget>
#include <vector>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace veltrano {

struct DataStore;
struct ShellContext;
class ScrollingRows;

class frmSubsets final : public QWidget {
    Q_OBJECT
public:
    // Reads the subset type from the call type editor and fills the window from the stored rows.
    explicit frmSubsets(ShellContext& ctx, QWidget* parent = nullptr);

    // ---- controls ----------------------------------------------------------------------------
    QLabel* Label1;
    QGroupBox* Frame2;
    QFrame* Frame1;
    QRadioButton* optAssHigh;
    QRadioButton* optAssLow;
    QRadioButton* optAssStat;
    QCheckBox* chkOffice;
    QLabel* lblOffice;
    QGroupBox* fraCallType;
    std::vector<QCheckBox*> chkCallSet;  // one per candidate set type, objectName "chkCallSet(i)"
    QScrollBar* VScroll1;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Activate();
    void chkOffice_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void Form_Deactivate();
    // The layout step and the caption fitting of the rows, once the window is on screen.
    void LayoutCallSetRows();
    void FitCallSetCaptions();
    void buildControls();

    ShellContext& m_ctx;
    DataStore& m_ds;
    ScrollingRows* m_rows = nullptr;

    QString sSubsetName;
    int nSubsetID = 0;
    int m_subsetNightFlag = 0;
    std::vector<int> nCallSetIDs;
};

}  // namespace veltrano
