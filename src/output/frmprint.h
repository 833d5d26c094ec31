#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace tessaly {

// The borderless window whose image is printed: one text box in Arial 11.25 pt bold.
class FrmPrint final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmPrint)
public:
    explicit FrmPrint(QWidget* parent = nullptr);
    QPlainTextEdit* txtPrint = nullptr;
};

} // namespace tessaly
