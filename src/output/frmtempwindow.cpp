#include "output/frmtempwindow.h"

#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "settings/appstate.h"
#include "view/enterkey.h"
#include "view/textbox.h"
#include "view/windowfront.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTextCursor>

namespace tessaly {

FrmTempWindow::FrmTempWindow(
    const QString& text, const DisplaySettings& settings, Services& services, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmTempWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Temporary Window"));
    setFixedSize(twipsToPixelsX(7905), twipsToPixelsY(5100));

    txtTempWindow = new TextBox(this);
    txtTempWindow->setObjectName(QStringLiteral("txtTempWindow"));
    txtTempWindow->setAccessibleName(tr("Page text"));
    txtTempWindow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placeTwips(*txtTempWindow, 0, 0, 7815, 4575);

    const std::array<QString, 3> captions { tr("Cl&ose"), tr("&Copy"), tr("Select &All") };
    static constexpr std::array<int, 3> lefts { 6720, 4320, 5520 };
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new QPushButton(captions[i], this);
        buttons[i]->setObjectName(QStringLiteral("cmdTemp_%1").arg(i));
        placeTwips(*buttons[i], lefts[i], 4680, 1095, 375);
        connect(buttons[i], &QPushButton::clicked, this, [this, i] { onTemp(i); });
    }
    // Enter copies wherever the focus is, a focused Close or Select All included.
    for (QPushButton* b : buttons)
        b->setAutoDefault(false);
    buttons[1]->setDefault(true);
    txtTempWindow->installEventFilter(this);
    setTabOrder(txtTempWindow, buttons[1]);
    setTabOrder(buttons[1], buttons[2]);
    setTabOrder(buttons[2], buttons[0]);

    loadViewer(text, settings);
}

void FrmTempWindow::loadViewer(const QString& text, const DisplaySettings& settings)
{
    centerForm(*this);
    // Only the font: the viewer keeps the platform's colours.
    txtTempWindow->applyFont(
        settings.fontName, settings.fontSize, settings.fontBold, settings.fontItalic);
    txtTempWindow->setText(text);
    txtTempWindow->setFocus();
}

bool FrmTempWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtTempWindow && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterKey(*key)) {
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            if (mods == Qt::NoModifier) {
                buttons[1]->click();
                return true;
            }
            if (mods == Qt::ShiftModifier || mods == Qt::ControlModifier) {
                // A line break of the text's own kind, not the soft break Shift+Enter gives.
                QTextCursor cursor = txtTempWindow->textCursor();
                cursor.insertBlock();
                txtTempWindow->setTextCursor(cursor);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmTempWindow::onTemp(int index)
{
    switch (index) {
    case 0:
        close();
        break;
    case 1:
        copy();
        break;
    case 2:
        selectAll();
        break;
    default:
        break;
    }
}

void FrmTempWindow::copy()
{
    if (txtTempWindow->selLength() > 1) {
        m_services.clipboard.setText(txtTempWindow->selText());
        return;
    }
    notify(m_services.dialogs, tr("Please highlight some test first"));
}

void FrmTempWindow::selectAll()
{
    txtTempWindow->setFocus();
    txtTempWindow->setSelection(0, txtTempWindow->text().size());
}

} // namespace tessaly
