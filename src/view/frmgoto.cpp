#include "view/frmgoto.h"

#include "platform/accessiblenames.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "platform/windowactivation.h"
#include "view/frmmain.h"
#include "view/pagelocator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace tessaly {

std::optional<qint64> gotoPageNumber(const QString& entry)
{
    const QString digits = entry.trimmed();
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return digits.toLongLong();
}

FrmGoto::FrmGoto(FrmMain& main, Services& services)
    : QDialog(&main)
    , m_main(main)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmGoto"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Go to page..."));
    setFixedSize(twipsToPixelsX(3450), twipsToPixelsY(1200));

    cmbPage = new QComboBox(this);
    cmbPage->setObjectName(QStringLiteral("cmbPage"));
    cmbPage->setEditable(true);
    cmbPage->setInsertPolicy(QComboBox::NoInsert);
    placeTwips(*cmbPage, 120, 120, 3195, 315);
    const int last = int(main.locator().lastPageNumber());
    for (int page = 1; page <= last; ++page)
        cmbPage->addItem(QString::number(page));
    cmbPage->setCurrentIndex(0);
    // The entry inside takes the focus and is heard on its own, apart from the box.
    nameDropDown(*cmbPage, tr("Page number"));
    cmbPage->lineEdit()->setAccessibleName(tr("Page number"));

    goCancelButtons[0] = new QPushButton(tr("&Go!"), this);
    goCancelButtons[1] = new QPushButton(tr("&Cancel"), this);
    for (int i = 0; i < 2; ++i) {
        goCancelButtons[i]->setObjectName(QStringLiteral("cmdGoto_%1").arg(i));
        placeTwips(*goCancelButtons[i], 1020 + i * 1200, 600, 1095, 375);
        connect(goCancelButtons[i], &QPushButton::clicked, this, [this, i] { onGoto(i); });
    }
    goCancelButtons[0]->setDefault(true);
    setTabOrder(cmbPage, goCancelButtons[0]);
    setTabOrder(goCancelButtons[0], goCancelButtons[1]);

    installActivationPolicy(*this, OnOtherWindowActive::KeepInFront, services.dialogs);
    centerForm(*this);
}

void FrmGoto::focusEntry()
{
    // The entry holds a default: typing replaces it, as in any such entry.
    cmbPage->setFocus();
    if (QLineEdit* edit = cmbPage->lineEdit())
        edit->selectAll();
}

void FrmGoto::onGoto(int index)
{
    if (index == 0)
        go();
    else
        close();
}

void FrmGoto::go()
{
    const int last = int(m_main.locator().lastPageNumber());
    const std::optional<qint64> page = gotoPageNumber(cmbPage->currentText());
    if (!page || *page < 1 || *page > last) {
        m_services.dialogs.message(tr("Please enter or choose a number between 1 and %1").arg(last),
            tr("Tessaly"), MessageIcon::Information, MessageButtons::Ok);
        // The entry stays for mending.
        cmbPage->setFocus();
        if (QLineEdit* edit = cmbPage->lineEdit())
            edit->selectAll();
        return;
    }
    {
        BusyPointer busy;
        m_main.locator().pageSearch(*page);
    }
    close();
}

} // namespace tessaly
