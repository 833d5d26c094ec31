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

    title = new QLabel(this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    QFont titleFont(QStringLiteral("Times New Roman"));
    titleFont.setPointSizeF(15.75);
    title->setFont(titleFont);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::blue);
    title->setPalette(titlePalette);
    placeTwips(*title, 420, 0, 4080, 840);

    // Beyond the described controls: the version, under the title, in the dialog's own font.
    version = new QLabel(tr("Version %1").arg(QString::fromLatin1(kVersion)), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setAlignment(Qt::AlignCenter);
    placeTwips(*version, 420, 960, 4080, 300);

    licence = new QLabel(tr("Free software under the GNU General Public License, version 3 or "
                            "any later version. It comes with no warranty."),
        this);
    licence->setObjectName(QStringLiteral("lblLicence"));
    licence->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    licence->setWordWrap(true);
    placeTwips(*licence, 420, 1440, 4080, 1200);

    closeButton = new QPushButton(tr("&Close"), this);
    closeButton->setObjectName(QStringLiteral("cmdClose"));
    placeTwips(*closeButton, 3675, 3360, 1095, 375);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    centerForm(*this);
    title->setText(tr("Tessaly: Study Tool"));

    installActivationPolicy(*this, OnOtherWindowActive::Close, dialogs);
}

} // namespace tessaly
