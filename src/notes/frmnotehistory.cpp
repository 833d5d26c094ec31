#include "notes/frmnotehistory.h"

#include "model/datacontrol.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "view/frmmain.h"
#include "view/notebinding.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

    // One line of the list: when it was replaced, in the reader's time, and how it begins.
    QString itemText(const NoteVersion& v)
    {
        QString first = v.note.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
        if (first.size() > 80)
            first = first.left(79) + QChar(0x2026);
        return QLocale().toString(v.replaced.toLocalTime(), QLocale::ShortFormat)
            + QStringLiteral("  ") + first;
    }

} // namespace

FrmNoteHistory::FrmNoteHistory(FrmMain& main, DataControl& book, Services& services, qint64 id)
    : QDialog(&main)
    , m_main(main)
    , m_data(book)
    , m_services(services)
    , m_id(id)
{
    setObjectName(QStringLiteral("frmNoteHistory"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Note History: Section %1").arg(id));
    resize(twipsToPixelsX(7000), twipsToPixelsY(5000));

    lblHistory = new QLabel(this);
    lblHistory->setObjectName(QStringLiteral("lblHistory"));
    lblHistory->setWordWrap(true);
    lstHistory = new QListWidget(this);
    lstHistory->setObjectName(QStringLiteral("lstHistory"));
    lstHistory->setAccessibleName(tr("Earlier texts"));
    lblHistory->setBuddy(lstHistory);
    txtHistoryNote = new QPlainTextEdit(this);
    txtHistoryNote->setObjectName(QStringLiteral("txtHistoryNote"));
    txtHistoryNote->setAccessibleName(tr("Earlier text"));
    txtHistoryNote->setReadOnly(true);
    cmdRestore = new QPushButton(tr("&Restore"), this);
    cmdRestore->setObjectName(QStringLiteral("cmdRestore"));
    cmdClose = new QPushButton(tr("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : { cmdRestore, cmdClose })
        b->setAutoDefault(false);

    auto* column = new QVBoxLayout(this);
    column->addWidget(lblHistory);
    column->addWidget(lstHistory, 1);
    column->addWidget(txtHistoryNote, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdRestore);
    buttons->addWidget(cmdClose);
    column->addLayout(buttons);

    connect(lstHistory, &QListWidget::currentRowChanged, this, &FrmNoteHistory::showChosen);
    connect(lstHistory, &QListWidget::itemActivated, this, &FrmNoteHistory::restoreChosen);
    connect(cmdRestore, &QPushButton::clicked, this, &FrmNoteHistory::restoreChosen);
    connect(cmdClose, &QPushButton::clicked, this, &FrmNoteHistory::close);

    refresh();
    lstHistory->setFocus();
    centerForm(*this);
}

void FrmNoteHistory::refresh()
{
    m_versions = m_data.noteHistory(m_id);
    lstHistory->clear();
    for (const NoteVersion& v : m_versions)
        lstHistory->addItem(itemText(v));
    lblHistory->setText(m_versions.empty()
            ? tr("There are no earlier texts of the note on section %1.").arg(m_id)
            : tr("&Earlier texts of the note on section %1, newest first:").arg(m_id));
    if (!m_versions.empty())
        lstHistory->setCurrentRow(0);
    showChosen();
}

void FrmNoteHistory::showChosen()
{
    const int row = lstHistory->currentRow();
    const bool chosen = row >= 0 && std::size_t(row) < m_versions.size();
    txtHistoryNote->setPlainText(chosen ? m_versions[std::size_t(row)].note : QString());
    cmdRestore->setEnabled(chosen && !m_main.notesReadOnly());
}

void FrmNoteHistory::restoreChosen()
{
    const int row = lstHistory->currentRow();
    if (row < 0 || std::size_t(row) >= m_versions.size() || m_main.notesReadOnly())
        return;
    const QString note = m_versions[std::size_t(row)].note;
    if (!m_main.noteBinding().putNote(m_id, note)) {
        if (!m_data.sectionById(m_id) || m_data.recordset().current().id != m_id)
            notify(m_services.dialogs,
                tr("Section %1 is no longer among the sections being read.").arg(m_id));
        return;
    }
    refresh();
}

} // namespace tessaly
