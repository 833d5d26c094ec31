#include "output/frmprint.h"

#include "platform/twips.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace tessaly {

int PrintBox::firstHiddenOffset() const
{
    const qreal bottom = viewport()->height();
    const QPointF offset = contentOffset();
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        const QRectF geometry = blockBoundingGeometry(block).translated(offset);
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (geometry.top() + line.y() + line.height() > bottom)
                return block.position() + line.textStart();
        }
    }
    return -1;
}

FrmPrint::FrmPrint(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(tr("Print"));
    setGeometry(twipsRect(225, 525, 11400, 8775));

    txtPrint = new PrintBox(this);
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
