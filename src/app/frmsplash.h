#pragma once

#include <QWidget>

class QLabel;

namespace tessaly {

// The start-up window: borderless, no controls that react, drawn by the program itself.
class FrmSplash final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmSplash)
public:
    explicit FrmSplash(QWidget* parent = nullptr);

    QWidget* picture = nullptr; // objectName "picSplash"
    QLabel* lblTitle = nullptr;
};

} // namespace tessaly
