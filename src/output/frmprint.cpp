#include "output/frmprint.h"

#include "platform/twips.h"

#include <QPlainTextEdit>

namespace tessaly {

FrmPrint::FrmPrint(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Print"));
    setGeometry(twipsRect(225, 525, 11400, 8775));

    txtPrint = new QPlainTextEdit(this);
    txtPrint->setObjectName(QStringLiteral("txtPrint"));
    txtPrint->setFrameShape(QFrame::NoFrame);
    txtPrint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtPrint->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtPrint->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The window's image goes on paper: no caret or focus frame may show in it.
    txtPrint->setReadOnly(true);
    txtPrint->setFocusPolicy(Qt::NoFocus);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(11.25);
    font.setBold(true);
    txtPrint->setFont(font);
    placeTwips(*txtPrint, 105, 105, 11250, 8100);
}

} // namespace tessaly
