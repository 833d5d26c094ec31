#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tessaly {

class Dialogs;

// "About...": goes as soon as another window of the program becomes active.
class FrmAbout final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmAbout)
public:
    FrmAbout(Dialogs& dialogs, QWidget* parent = nullptr);

    QLabel* title = nullptr;
    QLabel* version = nullptr;
    QLabel* licence = nullptr;
    QPushButton* closeButton = nullptr;
};

} // namespace tessaly
