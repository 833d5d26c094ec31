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

    // The artwork has been painted at least once.
    bool painted() const { return m_painted; }

    QWidget* picture = nullptr; // objectName "picSplash"
    QLabel* title = nullptr;

Q_SIGNALS:
    void firstPainted();

private:
    bool m_painted = false;
};

} // namespace tessaly
