#include "notes/frmtopics.h"

#include "model/bookstudy.h"
#include "model/studytopics.h"
#include "notes/studyaccess.h"
#include "notes/topicsedit.h"
#include "platform/accessiblenames.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

FrmTopics::FrmTopics(
    QWidget& parent, BookStudy& study, Services& services, std::vector<TopicTarget> targets)
    : QDialog(&parent)
    , m_study(study)
    , m_services(services)
    , m_targets(std::move(targets))
{
    setObjectName(QStringLiteral("frmTopics"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Topics"));

    cboTarget = new QComboBox(this);
    cboTarget->setObjectName(QStringLiteral("cboTopicTarget"));
    nameDropDown(*cboTarget, tr("Topics of"));
    for (const TopicTarget& t : m_targets)
        cboTarget->addItem(t.label);
    txtTopics = new TopicsEdit(this);
    txtTopics->setObjectName(QStringLiteral("txtTopics"));
    txtTopics->setAccessibleName(tr("Topics, separated by commas"));
    txtTopics->setMinimumWidth(twipsToPixelsX(4500));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    cmdOk = buttons->button(QDialogButtonBox::Ok);
    cmdOk->setObjectName(QStringLiteral("cmdTopicsOk"));
    cmdCancel = buttons->button(QDialogButtonBox::Cancel);
    cmdCancel->setObjectName(QStringLiteral("cmdTopicsCancel"));

    auto* form = new QFormLayout;
    auto* forLabel = new QLabel(tr("&Of:"), this);
    forLabel->setBuddy(cboTarget);
    form->addRow(forLabel, cboTarget);
    auto* topicsLabel = new QLabel(tr("&Topics (separated by commas):"), this);
    topicsLabel->setBuddy(txtTopics);
    form->addRow(topicsLabel, txtTopics);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // With one thing to give topics to there is nothing to choose.
    cboTarget->setEnabled(m_targets.size() > 1);

    connect(cboTarget, &QComboBox::currentIndexChanged, this, &FrmTopics::showTarget);
    connect(buttons, &QDialogButtonBox::accepted, this, &FrmTopics::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &FrmTopics::reject);
    txtTopics->setFocus();
}

bool FrmTopics::load()
{
    if (!m_study.canKeep()) {
        tell(tr("Topics cannot be kept for this book: the book file cannot be written, and there "
                "is no note store for it."));
        return false;
    }
    txtTopics->setKnownTopics(topicNames(m_study.data()));
    showTarget(cboTarget->currentIndex());
    return true;
}

QStringList FrmTopics::storedTopics(int index) const
{
    if (index < 0 || index >= int(m_targets.size()))
        return {};
    const TopicTarget& t = m_targets[std::size_t(index)];
    if (t.highlightId.isEmpty())
        return m_study.data().sectionTopics.value(t.section);
    const Highlight* h = m_study.data().highlight(t.highlightId);
    return h ? h->topics : QStringList();
}

void FrmTopics::showTarget(int index)
{
    m_shown = storedTopics(index);
    txtTopics->setTopics(m_shown);
    txtTopics->selectAll();
}

void FrmTopics::save()
{
    const int index = cboTarget->currentIndex();
    if (index < 0 || index >= int(m_targets.size()))
        return;
    const TopicTarget& target = m_targets[std::size_t(index)];
    // Against what the line showed: a topic another copy gave meanwhile, which the reader never
    // saw here, is not taken out. Each name is one change of its own.
    const QStringList before = m_shown;
    const QStringList after = txtTopics->topics();
    const bool onSection = target.highlightId.isEmpty();
    for (const QString& name : before) {
        if (holdsTopic(after, name))
            continue;
        const StudyWrite w = onSection ? m_study.untagSection(target.section, name)
                                       : m_study.untagHighlight(target.highlightId, name);
        if (w.failed()) {
            tell(w.reason);
            return;
        }
    }
    for (const QString& name : after) {
        if (holdsTopic(before, name))
            continue;
        const StudyWrite w = onSection ? m_study.tagSection(target.section, name)
                                       : m_study.tagHighlight(target.highlightId, name);
        if (w.outcome == StudyWrite::Outcome::Gone) {
            tell(tr("The highlight is no longer there: another copy of Tessaly removed it."));
            return;
        }
        if (w.failed()) {
            tell(w.reason);
            return;
        }
    }
    accept();
}

void FrmTopics::tell(const QString& text)
{
    m_services.dialogs.message(text, tr("Tessaly"), MessageIcon::Exclamation, MessageButtons::Ok);
}

} // namespace tessaly
