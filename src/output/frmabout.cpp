#include "output/frmabout.h"

#include "platform/twips.h"
#include "platform/version.h"
#include "platform/windowactivation.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace tessaly {

FrmAbout::FrmAbout(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("About..."));
    setFixedSize(twipsToPixelsX(4830), twipsToPixelsY(3855));

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setWordWrap(true);
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPointSizeF(15.75);
    lblTitle->setFont(titleFont);
    QPalette titlePalette = lblTitle->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::blue);
    lblTitle->setPalette(titlePalette);
    placeTwips(*lblTitle, 420, 0, 4080, 840);

    // Beyond the described controls: the version, under the title, in the dialog's own font.
    lblVersion = new QLabel(tr("Version %1").arg(QString::fromLatin1(kVersion)), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    placeTwips(*lblVersion, 420, 960, 4080, 300);

    cmdClose = new QPushButton(tr("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    placeTwips(*cmdClose, 3675, 3360, 1095, 375);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    centerForm(*this);
    lblTitle->setText(tr("Tessaly: Study Tool"));

    installActivationPolicy(*this, OnOtherWindowActive::Close, dialogs);
}

} // namespace tessaly
