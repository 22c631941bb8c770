#pragma once
// The suggested values ("Suggested scheduling parameters"): five generator options beside the
// values the analysis of the working month suggests for them, with its comments. Accept copies
// the suggestions into the options in memory; Retain, Esc, the close box and switching to another
// window of the program leave every option as it was.

#include <QWidget>
#include <array>

#include "screens/setup/SuggestedValueRows.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace veltrano {

struct DataStore;
struct ShellContext;

class frmSuggestedValues final : public QWidget {
    Q_OBJECT
public:
    // Shows the current values, then analyses the working month.
    explicit frmSuggestedValues(ShellContext& ctx, QWidget* parent = nullptr);

    // Writes the five parameter captions and current values.
    void ShowCurrentValues();
    // Sets the options from the five suggested values.
    void AcceptSuggestedValues();

    // ---- controls ----------------------------------------------------------------------------
    QLabel* lblTitle;
    std::array<QLabel*, kSuggestedRows> lblParameter{};
    std::array<QLabel*, kSuggestedRows> lblCurrentValue{};
    std::array<QLabel*, kSuggestedRows> lblSuggestedValue{};
    QPlainTextEdit* txtComments;
    QPushButton* cmdAccept;
    QPushButton* cmdReject;

protected:
    // Enter and Esc both press "Retain existing values".
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    // Analyses the working month and shows the suggestions; a store or engine error is shown
    // and leaves the suggestion column empty.
    void Form_Activate();
    void Form_Deactivate();

    ShellContext& m_ctx;
    DataStore& m_ds;
};

}  // namespace veltrano
