#include "notes/frmrenametopic.h"

#include "model/bookstudy.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

FrmRenameTopic::FrmRenameTopic(
    QWidget& parent, BookStudy& study, Services& services, const QString& topic)
    : QDialog(&parent)
    , m_study(study)
    , m_services(services)
    , m_topic(topic)
{
    setObjectName(QStringLiteral("frmRenameTopic"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Rename Topic"));

    txtTopicName = new QLineEdit(topic, this);
    txtTopicName->setObjectName(QStringLiteral("txtTopicName"));
    txtTopicName->setMinimumWidth(twipsToPixelsX(3500));
    txtTopicName->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    cmdOk = buttons->button(QDialogButtonBox::Ok);
    cmdOk->setObjectName(QStringLiteral("cmdRenameOk"));
    cmdCancel = buttons->button(QDialogButtonBox::Cancel);
    cmdCancel->setObjectName(QStringLiteral("cmdRenameCancel"));

    auto* form = new QFormLayout;
    auto* label = new QLabel(tr("&New name for \u201c%1\u201d:").arg(topic), this);
    label->setBuddy(txtTopicName);
    form->addRow(label, txtTopicName);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &FrmRenameTopic::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &FrmRenameTopic::reject);
    txtTopicName->setFocus();
}

void FrmRenameTopic::save()
{
    const QString name = txtTopicName->text().simplified();
    if (name.contains(QLatin1Char(','))) {
        // The topics dialog takes commas apart: such a name could never be given again.
        m_services.dialogs.message(tr("A topic's name cannot hold a comma."), tr("Tessaly"),
            MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    const StudyWrite w = m_study.renameTopic(m_topic, name);
    if (w.failed()) {
        m_services.dialogs.message(
            w.reason, tr("Tessaly"), MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    Q_EMIT renamed(name);
    accept();
}

} // namespace tessaly
