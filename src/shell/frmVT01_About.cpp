#include "shell/frmVT01_About.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/Questions.h"
#include "platform/Registry.h"

#include "shell/Controls.h"
#include "shell/ResizeControls.h"
#include "shell/VersionInfo.h"

namespace veltrano {

frmVT01_About::frmVT01_About(Questions& questions, const Registry& registry, QWidget* parent)
    : QDialog(parent), m_q(questions), m_registry(registry) {
    setObjectName("frmVT01_About");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    SetDesignTag(this, 4620, 6375);
    // Centred on the design screen.
    SetDesignPosition(this, (kDesignScreenHeight - 4620) / 2, (kDesignScreenWidth - 6375) / 2);
    const QString title = QString::fromUtf8(kProductTitle.data(), int(kProductTitle.size()));
    setWindowTitle("About " + title);
    SetDesignFont(this, "Arial", 9.75);

    picIcon = named<QLabel>(this, "picIcon");
    const QIcon icon = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                                           : QApplication::windowIcon();
    picIcon->setPixmap(icon.pixmap(32, 32));
    lblTitle = named<QLabel>(this, "lblTitle", title);
    SetDesignFont(lblTitle, "Arial", 18, true);
    lblVersion = named<QLabel>(this, "lblVersion", QString::fromStdString("Version " + ProgramVersion()));
    SetDesignFont(lblVersion, "Arial", 9.75, true);
    lblDescription = named<QLabel>(this, "lblDescription", "Schedules call for groups of people.");
    SetDesignFont(lblDescription, "Arial", 12);
    lblDescription->setWordWrap(true);
    for (int i = 0; i < 2; ++i) {
        Line1[i] = named<QFrame>(this, QString("Line1(%1)").arg(i));
        Line1[i]->setFrameShape(QFrame::HLine);
    }
    // The etched separator: a grey line with a white line 2 pixels high just below it.
    Line1[0]->setStyleSheet("color: grey;");
    Line1[1]->setStyleSheet("color: white;");
    Line1[1]->setLineWidth(2);
    lblDisclaimer =
        named<QLabel>(this, "lblDisclaimer",
                      QString::fromStdString("Warning: this program is made by " + std::string(kCompanyName) +
                                             " and protected by copyright law. " + std::string(kLegalNotice)));
    lblDisclaimer->setWordWrap(true);
    cmdOK = named<QPushButton>(this, "cmdOK", "OK");
    cmdOK->setDefault(true);
    cmdSysInfo = named<QPushButton>(this, "cmdSysInfo", "&System Info...");
    for (QPushButton* b : {cmdOK, cmdSysInfo}) HeightFollowsFont(b, 2.2);

    auto* top = new QGridLayout;
    top->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);
    top->addWidget(lblTitle, 0, 1);
    top->addWidget(lblVersion, 1, 1);
    top->addWidget(lblDescription, 2, 1);
    // The texts stand beside the icon; the spare width goes to their column.
    top->setColumnStretch(1, 1);
    top->setHorizontalSpacing(16);
    // The texts share the height above the separator, so that no band stays empty.
    for (int row = 0; row < 3; ++row) top->setRowStretch(row, 1);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    lines->addWidget(Line1[0]);
    lines->addWidget(Line1[1]);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblDisclaimer, 1);
    bottom->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addLayout(top, 1);
    layout->addLayout(lines);
    layout->addLayout(bottom);

    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmVT01_About::StartSysInfo);
}

bool frmVT01_About::GetKeyValue(long keyRoot, std::string_view keyName, std::string_view valueName,
                                std::string& value) const {
    return m_registry.GetKeyValue(keyRoot, keyName, valueName, value);
}

void frmVT01_About::StartSysInfo() {
    // The tool's location is still looked up where it is kept, but nothing is ever started from a
    // stored path: a value there could name any program.
    std::string path;
    std::string folder;
    if (!GetKeyValue(kHKeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path))
        GetKeyValue(kHKeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", folder);
    m_q.message("System Information Is Unavailable At This Time", "Veltrano", Questions::OkOnly);
}

void frmVT01_About::reject() {
    // Hiding first lets the dialog's own close handling accept the close that unloads the window.
    QDialog::reject();
    close();
}

}  // namespace veltrano
