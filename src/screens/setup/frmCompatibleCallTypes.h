#pragma once
// Compatible call types ("COMPATIBLE CALL TYPES"): with separate day and night assignments, which
// night call types a person may take on the same day as each day work type. The user picks one
// day work type at a time and ticks its night call types; the ticks live in the shared matrix
// bCompatible until the window stores it whole, on Close and whenever another window of the
// program becomes active (the window then stays open).

#include <QString>
#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace veltrano {

struct DataStore;
struct ShellContext;
class ScrollingRows;

class frmCompatibleCallTypes final : public QWidget {
    Q_OBJECT
public:
    // Loads the matrix and the active non-subset types, and shows the first day work type.
    explicit frmCompatibleCallTypes(ShellContext& ctx, QWidget* parent = nullptr);

    // ---- controls ----------------------------------------------------------------------------
    QLabel* Label3;
    QLabel* Label2;
    QComboBox* cboADayCall;
    QLabel* Label1;
    QGroupBox* Frame1;
    std::vector<QCheckBox*> chkANightCall;  // one per night call type, objectName "chkANightCall(i)"
    QScrollBar* VScroll1;
    QPushButton* cmdClose;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TypeEntry {
        QString name;
        int ctid = 0;
    };

    void Form_Load();
    void Form_Activate();
    void cboADayCall_Click();
    void cmdClose_Click();
    // Stores the shown marks and writes the matrix; false when the store refused (the error has
    // been shown). With no day work or no night call type it stores nothing.
    bool SaveCompatibility();
    void LayoutNightCallRows();
    void FitNightCallCaptions();
    void buildControls();
    void setCompatible(int dayCtid, int nightCtid, bool value);
    bool compatible(int dayCtid, int nightCtid) const;

    ShellContext& m_ctx;
    DataStore& m_ds;
    ScrollingRows* m_rows = nullptr;

    std::vector<TypeEntry> DayTypes;  // from 0 here: entry i - 1 is the window's entry i
    std::vector<TypeEntry> NightTypes;
    int nDayTypeSel = -1;
    int nCompatSize = 0;
    int bBusy = 0;
};

}  // namespace veltrano
