/*
 * Builds the start-up splash: a frameless window whose inner frame shows the product title, the
 * build's version, the maker and the legal notice, one centred label per line. The colours come
 * from one style sheet keyed to the object names that named gives each widget.
 */
#include "shell/frmSplash.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/Controls.h"
#include "shell/ResizeControls.h"
#include "shell/VersionInfo.h"

namespace veltrano {

frmSplash::frmSplash(QWidget* parent) : QWidget(parent) {
    setObjectName("frmSplash");
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::Tool);
    SetDesignTag(this, 11520, 15360);
    setAutoFillBackground(true);
    setStyleSheet(
        "#frmSplash { background: #3a6ea5; }"
        "#fraMainFrame { background: #000080; border: 2px solid #c0c0c0; }"
        "#lblProductName, #lblVersion { color: white; background: #000080; }"
        "#lblCompany, #lblCopyright { color: black; background: #c0c0c0; }");

    fraMainFrame = named<QFrame>(this, "fraMainFrame");
    lblProductName = named<QLabel>(fraMainFrame, "lblProductName",
                                   QString::fromUtf8(kProductTitle.data(), int(kProductTitle.size())));
    // ProgramVersion gives three numbers, so the label reads like "VERSION 1.0.0".
    lblVersion = named<QLabel>(fraMainFrame, "lblVersion", QString::fromStdString("VERSION " + ProgramVersion()));
    lblCompany =
        named<QLabel>(fraMainFrame, "lblCompany", QString::fromUtf8(kCompanyName.data(), int(kCompanyName.size())));
    lblCopyright =
        named<QLabel>(fraMainFrame, "lblCopyright", QString::fromStdString("Copyright " + std::string(kLegalNotice)));
    SetDesignFont(lblProductName, "Arial", 28.5, true);
    SetDesignFont(lblVersion, "Arial", 14.25, true);
    SetDesignFont(lblCompany, "Arial", 8.25);
    SetDesignFont(lblCopyright, "Arial", 8.25);

    auto* inner = new QVBoxLayout(fraMainFrame);
    for (QLabel* label : {lblProductName, lblVersion, lblCompany, lblCopyright}) {
        label->setAlignment(Qt::AlignCenter);
        inner->addWidget(label);
    }
    auto* outer = new QVBoxLayout(this);
    // Stretches above and below, with centre alignment, keep the frame in the middle of the window
    // at any size.
    outer->addStretch();
    outer->addWidget(fraMainFrame, 0, Qt::AlignCenter);
    outer->addStretch();
}

}  // namespace veltrano
