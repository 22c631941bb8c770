/*
 * Shows five generator options beside their current values and, after an analysis of the working
 * month, the values it suggests. The constructor builds the grid, fills the captions and current
 * values from the store, hooks deactivation and then runs the analysis at once. The analysis uses
 * a month session of its own, writes its texts into the suggestion labels and shows the comments
 * box only when it has comments. Accept reads those label texts back and passes them on, so what
 * is taken is exactly what is shown.
 */
#include "screens/setup/frmSuggestedValues.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Questions.h"
#include "engine/MonthSession.h"
#include "engine/analysis/SuggestedValues.h"
#include "screens/setup/SetupWindowHelpers.h"
#include "screens/widgets/DialogKeys.h"
#include "shell/ActivationEvents.h"
#include "shell/AppState.h"
#include "shell/Controls.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"

namespace veltrano {

frmSuggestedValues::frmSuggestedValues(ShellContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_ds(ctx.store) {
    setObjectName("frmSuggestedValues");
    setWindowTitle("Suggested scheduling parameters");
    SetDesignTag(this, 6900, 9600);
    SetDesignFont(this, "Arial", 9.75);
    {
        // The wait pointer covers only building and filling; Form_Activate puts up its own for the
        // analysis.
        WaitPointer wait;
        buildControls();
        ShowCurrentValues();
    }
    // The window lives for one analysis: it closes as soon as another window becomes active.
    WatchActivation(ctx.host, this, {}, [this] { Form_Deactivate(); });
    // The activation callback given above is empty, so the analysis runs only from this call, once
    // per window.
    Form_Activate();
}

void frmSuggestedValues::buildControls() {
    lblTitle = named<QLabel>(this, "lblTitle", "Suggested scheduling parameters");
    SetDesignFont(lblTitle, "Arial", 12, true);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);
    const char* headings[] = {"Parameter", "Current value", "Suggested value"};
    for (int c = 0; c < 3; ++c) {
        auto* h = named<QLabel>(this, QString("lblHeading(%1)").arg(c), headings[c]);
        SetDesignFont(h, "Arial", 9.75, true);
        grid->addWidget(h, 0, c);
    }
    for (int i = 0; i < kSuggestedRows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        lblParameter[k] = named<QLabel>(this, QString("lblParameter(%1)").arg(i));
        lblCurrentValue[k] = named<QLabel>(this, QString("lblCurrentValue(%1)").arg(i));
        lblSuggestedValue[k] = named<QLabel>(this, QString("lblSuggestedValue(%1)").arg(i));
        grid->addWidget(lblParameter[k], i + 1, 0);
        grid->addWidget(lblCurrentValue[k], i + 1, 1, Qt::AlignCenter);
        grid->addWidget(lblSuggestedValue[k], i + 1, 2, Qt::AlignCenter);
    }
    grid->setColumnStretch(0, 1);

    txtComments = named<QPlainTextEdit>(this, "txtComments");
    txtComments->setReadOnly(true);
    txtComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtComments->setPlainText("Comments:");
    // Hidden until an analysis reports comments; it then takes the spare height, having stretch 1
    // in the layout below.
    txtComments->hide();

    cmdAccept = named<QPushButton>(this, "cmdAccept", "Accept suggested values");
    cmdReject = named<QPushButton>(this, "cmdReject", "Retain existing values");
    // Neither button becomes default by taking focus; cmdReject alone is marked default, matching
    // the keys keyPressEvent sends to it.
    for (QPushButton* b : {cmdAccept, cmdReject}) {
        b->setMinimumWidth(180);
        b->setAutoDefault(false);
        HeightFollowsFont(b, 1.8);
    }
    cmdReject->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdReject);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    layout->addWidget(lblTitle, 0, Qt::AlignHCenter);
    layout->addLayout(grid);
    layout->addWidget(txtComments, 1);
    layout->addLayout(buttons);
    resize(640, 460);

    // Accepting closes the window right after the options are set.
    connect(cmdAccept, &QPushButton::clicked, this, [this] {
        AcceptSuggestedValues();
        close();
    });
    connect(cmdReject, &QPushButton::clicked, this, &QWidget::close);
}

void frmSuggestedValues::ShowCurrentValues() {
    const SuggestedRowTexts current = CurrentValueTexts(m_ds);
    for (std::size_t i = 0; i < kSuggestedRows; ++i) {
        lblParameter[i]->setText(QString::fromStdString(SuggestedParameterCaptions()[i]));
        lblCurrentValue[i]->setText(QString::fromStdString(current[i]));
    }
}

void frmSuggestedValues::AcceptSuggestedValues() {
    SuggestedRowTexts texts;
    // The label texts are what gets accepted, not the analysis result; after a failed analysis
    // they are empty.
    for (std::size_t i = 0; i < kSuggestedRows; ++i) texts[i] = lblSuggestedValue[i]->text().toStdString();
    // Qualified so that the call reaches the free function of the same name rather than this
    // member.
    veltrano::AcceptSuggestedValues(texts, m_ds);
}

void frmSuggestedValues::Form_Activate() {
    // Clears the column and repaints at once, so the cleared suggestions are on screen before the
    // analysis holds up the event loop.
    for (QLabel* l : lblSuggestedValue) l->clear();
    repaint();
    WaitPointer wait;
    // The analysis works on a session and tables of its own: the working month, the model and
    // the check grid other windows use stay as they are.
    LcgRandom random(1);
    // The session gets a generator seeded with the constant 1 on each opening.
    const MonthSession month(m_ds, m_ctx.app.tables, m_ctx.clock, random);
    Result<SuggestedValues> suggested = SuggestValuesForWorkingMonth(month);
    // On failure the error is shown, the suggestion labels stay cleared and the comments stay
    // hidden.
    if (!ReportStoreFailure(m_ctx.questions, "The suggested values could not be worked out.", suggested)) return;
    for (std::size_t i = 0; i < kSuggestedRows; ++i)
        lblSuggestedValue[i]->setText(QString::fromStdString(suggested->lblSuggestedValue[i]));
    if (suggested->commentsVisible()) {
        // CRLF line ends become single newlines before display.
        txtComments->setPlainText(QString::fromStdString(suggested->txtComments()).replace("\r\n", "\n"));
        txtComments->show();
    }
}

void frmSuggestedValues::Form_Deactivate() {
    // Once closing has hidden the window, a further deactivation queues no second close.
    if (!isVisible()) return;  // already closing
    // Queued, so the close runs after the activation change has been handled rather than inside
    // its handler.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void frmSuggestedValues::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc both click cmdReject; other keys go to the default handling.
    if (!ClickForDialogKey(this, event, cmdReject, cmdReject)) QWidget::keyPressEvent(event);
}

}  // namespace veltrano
