#pragma once
// The splash window shown during start-up: the program's title, version, maker and legal notice.

#include <QWidget>

class QFrame;
class QLabel;

namespace veltrano {

class frmSplash final : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QFrame* fraMainFrame;
    QLabel* lblProductName;
    QLabel* lblVersion;
    QLabel* lblCompany;
    QLabel* lblCopyright;
};

}  // namespace veltrano
