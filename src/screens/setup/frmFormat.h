#pragma once
// The calendar output format ("Format Calendar Output"): for every call and work type whether the
// printed calendars show it, on which calendar and on which line; on which calendar the vacation
// marks and the "Request no call" marks go, and whether they are printed; the font sizes of
// calendar entries on paper and on screen; whether call type names are printed. OK stores all of
// it at once; CANCEL and the close box drop it.

#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace veltrano {

struct DataStore;
struct ShellContext;
class ScrollingRows;

class frmFormat final : public QWidget {
    Q_OBJECT
public:
    // Builds one row per call type from the stored formats, after the two mark rows.
    explicit frmFormat(ShellContext& ctx, QWidget* parent = nullptr);

    // ---- controls ----------------------------------------------------------------------------
    QWidget* pnlHeadings;
    QLabel* lblCallWorkType;
    QLabel* lblPrinted;
    QLabel* lblCalendarNumber;
    QLabel* lblLineNumber;
    QGroupBox* fraCallType;
    QScrollBar* VScroll1;
    // Row 0 the vacation marks, row 1 the "Request no call" marks, row k + 1 call type k.
    std::vector<QCheckBox*> chkCallType;
    std::vector<QLineEdit*> txtCalNumber;
    std::vector<QLineEdit*> txtLineNumber;
    QLabel* lblPrintFontSize;
    QComboBox* cboCDFontSize;
    QLabel* lblScreenFontSize;
    QComboBox* cboSSFontSize;
    QCheckBox* chkPrintCTName;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Enter presses OK (or the focused button), Esc presses CANCEL.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void addRow(int i);
    // Fills the call-type rows from the stored formats; an error is shown and leaves them empty.
    void FillCalendarFormatForm();
    // The line numbers of the two mark rows from the numbers on screen.
    void computeMarkLines();
    void LayoutFormatCallTypeRows();
    void FitFormatCallTypeCaptions();
    void placeColumns();
    // Stores everything on screen in one transaction; false (error shown) when the store refused.
    bool store();
    void cmdOK_Click();
    void cmdCancel_Click();

    ShellContext& m_ctx;
    DataStore& m_ds;
    ScrollingRows* m_rows = nullptr;
    std::vector<int> m_rowCTIDs;  // by row; 0 for the two mark rows
    int bFilling = 0;
};

}  // namespace veltrano
