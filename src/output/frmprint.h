#pragma once

#include <QPlainTextEdit>
#include <QWidget>

namespace tessaly {

// The print window's text box, which can tell how much of its text the box shows.
class PrintBox final : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
    // The offset in toPlainText() of the first character on a line that does not fit wholly in
    // the box, scrolled to the top; -1 when all of it fits.
    int firstHiddenOffset() const;
};

// The borderless window whose image is printed: one text box in Arial 11.25 pt bold.
class FrmPrint final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrmPrint)
public:
    explicit FrmPrint(QWidget* parent = nullptr);
    PrintBox* txtPrint = nullptr;
};

} // namespace tessaly
