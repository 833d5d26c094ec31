#include "notes/frmallnotes.h"

#include "base/atomicfile.h"
#include "formats/bookfile.h"
#include "match/criterion.h"
#include "model/datacontrol.h"
#include "notes/notelist.h"
#include "notes/notesexport.h"
#include "notestore/notestore.h"
#include "notestore/planstore.h"
#include "platform/accessiblenames.h"
#include "platform/dialogs.h"
#include "platform/documentsfolder.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "settings/appstate.h"
#include "view/enterkey.h"
#include "view/frmmain.h"
#include "view/notebinding.h"
#include "view/notesplitter.h"
#include "view/textbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <exception>

namespace tessaly {

FrmAllNotes::FrmAllNotes(
    FrmMain& main, DataControl& book, const AppState& state, Services& services)
    : QDialog(&main)
    , m_main(main)
    , m_data(book)
    , m_state(state)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmAllNotes"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("All Notes"));
    resize(twipsToPixelsX(9000), twipsToPixelsY(6000));

    lblFilter = new QLabel(tr("&Filter:"), this);
    lblFilter->setObjectName(QStringLiteral("lblFilter"));
    txtFilter = new QLineEdit(this);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    txtFilter->setAccessibleName(tr("Filter notes"));
    txtFilter->setClearButtonEnabled(true);
    lblFilter->setBuddy(txtFilter);

    m_model = new NoteListModel(this);
    lstNotes = new QTableView(this);
    lstNotes->setObjectName(QStringLiteral("lstNotes"));
    lstNotes->setAccessibleName(tr("Notes"));
    lstNotes->setModel(m_model);
    lstNotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstNotes->setSelectionMode(QAbstractItemView::SingleSelection);
    lstNotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstNotes->setTabKeyNavigation(false);
    lstNotes->setWordWrap(false);
    lstNotes->verticalHeader()->hide();
    lstNotes->horizontalHeader()->setStretchLastSection(true);
    lstNotes->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lstNotes->horizontalHeader()->setSectionResizeMode(
        NoteListModel::NoteColumn, QHeaderView::Stretch);

    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));

    auto* formatLabel = new QLabel(tr("Export &as:"), this);
    cboExportFormat = new QComboBox(this);
    cboExportFormat->setObjectName(QStringLiteral("cboExportFormat"));
    nameDropDown(*cboExportFormat, tr("Export format"));
    for (const NotesFormat f :
        { NotesFormat::Markdown, NotesFormat::Html, NotesFormat::Text, NotesFormat::Csv })
        cboExportFormat->addItem(notesFormatInfo(f).name, int(f));
    formatLabel->setBuddy(cboExportFormat);
    chkExportText = new QCheckBox(tr("With the section's &text"), this);
    chkExportText->setObjectName(QStringLiteral("chkExportText"));
    cmdExport = new QPushButton(tr("&Export..."), this);
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    cmdGo = new QPushButton(tr("&Go To"), this);
    cmdGo->setObjectName(QStringLiteral("cmdGo"));
    cmdClose = new QPushButton(tr("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdHistory = new QPushButton(tr("&History..."), this);
    cmdHistory->setObjectName(QStringLiteral("cmdHistory"));
    for (QPushButton* b : { cmdExport, cmdGo, cmdClose, cmdHistory })
        b->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(lblFilter);
    filterRow->addWidget(txtFilter, 1);
    filterRow->addWidget(lblCount);
    grid->addLayout(filterRow, 0, 0);
    grid->addWidget(lstNotes, 1, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(formatLabel);
    buttons->addWidget(cboExportFormat);
    buttons->addWidget(chkExportText);
    buttons->addWidget(cmdExport);
    buttons->addStretch(1);
    buttons->addWidget(cmdHistory);
    buttons->addWidget(cmdGo);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, 2, 0);

    setTabOrder(txtFilter, lstNotes);
    setTabOrder(lstNotes, cboExportFormat);
    setTabOrder(cboExportFormat, chkExportText);
    setTabOrder(chkExportText, cmdExport);
    setTabOrder(cmdExport, cmdHistory);
    setTabOrder(cmdHistory, cmdGo);
    setTabOrder(cmdGo, cmdClose);

    connect(txtFilter, &QLineEdit::textChanged, this, &FrmAllNotes::onFilterChanged);
    connect(lstNotes, &QTableView::doubleClicked, this, &FrmAllNotes::goToCurrent);
    connect(cmdGo, &QPushButton::clicked, this, &FrmAllNotes::goToCurrent);
    connect(cmdExport, &QPushButton::clicked, this, &FrmAllNotes::exportNotes);
    connect(cmdHistory, &QPushButton::clicked, this, [this] {
        const QModelIndex index = lstNotes->currentIndex();
        if (index.isValid())
            Q_EMIT historyRequested(m_model->entryAt(index.row()).id);
    });
    connect(cmdClose, &QPushButton::clicked, this, &FrmAllNotes::close);
    txtFilter->installEventFilter(this);
    lstNotes->installEventFilter(this);

    refresh();
    txtFilter->setFocus();
    centerForm(*this);
}

void FrmAllNotes::refresh()
{
    // A note being typed counts as written.
    m_main.noteBinding().commit();
    const int row = lstNotes->currentIndex().row();
    // The reader may have changed how searches match meanwhile.
    m_model->setFilter(txtFilter->text(), matchModeFor(m_state.currentSettings.matchExactly));
    m_model->setEntries(
        m_data.isOpen() ? collectNotes(m_data.recordset()) : std::vector<NoteEntry> {});
    if (m_model->rowCount() > 0)
        lstNotes->setCurrentIndex(m_model->index(std::clamp(row, 0, m_model->rowCount() - 1), 0));
    showCount();
}

void FrmAllNotes::onFilterChanged(const QString& text)
{
    m_model->setFilter(text, matchModeFor(m_state.currentSettings.matchExactly));
    if (m_model->rowCount() > 0)
        lstNotes->setCurrentIndex(m_model->index(0, 0));
    showCount();
}

void FrmAllNotes::showCount()
{
    const int shown = m_model->rowCount();
    const int total = m_model->totalCount();
    // English has a form for one and one for more; a translation gives its language's forms.
    if (shown == total)
        lblCount->setText(total == 1 ? tr("%n note", "one note", total)
                                     : tr("%n notes", "more notes than one, or none", total));
    else
        lblCount->setText(total == 1
                ? tr("%1 of %n note", "%1 of the one note are shown", total).arg(shown)
                : tr("%1 of %n notes", "%1 of the notes are shown", total).arg(shown));
    cmdGo->setEnabled(shown > 0);
    cmdHistory->setEnabled(shown > 0);
    cmdExport->setEnabled(shown > 0);
}

bool FrmAllNotes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isEnterKey(*key)) {
            goToCurrent();
            return true;
        }
        // Up and down in the filter box walk the list, so the reader need not leave the box.
        if (watched == txtFilter && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            const int rows = m_model->rowCount();
            if (rows > 0) {
                const int step = key->key() == Qt::Key_Down ? 1 : -1;
                const int at = std::clamp(lstNotes->currentIndex().row() + step, 0, rows - 1);
                lstNotes->setCurrentIndex(m_model->index(at, 0));
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmAllNotes::changeEvent(QEvent* event)
{
    // Notes typed in the main window meanwhile show when the reader comes back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refresh();
    QDialog::changeEvent(event);
}

void FrmAllNotes::goToCurrent()
{
    const QModelIndex index = lstNotes->currentIndex();
    if (!index.isValid() || !m_data.isOpen())
        return;
    const qint64 id = m_model->entryAt(index.row()).id;
    bool found = false;
    try {
        found = m_data.goToSection(id);
    } catch (const std::exception& e) {
        m_services.dialogs.message(QString::fromUtf8(e.what()), tr("Tessaly"),
            MessageIcon::Exclamation, MessageButtons::Ok);
        return;
    }
    if (!found) {
        notify(m_services.dialogs,
            tr("Section %1 is no longer among the sections being read.").arg(id));
        refresh();
        return;
    }
    m_main.noteSplitter().showNote();
    m_main.activateWindow();
    m_main.notePane().setFocus(Qt::OtherFocusReason);
}

std::optional<QString> FrmAllNotes::chooseTarget(const QString& filter, const QString& suffix)
{
    Dialogs& dialogs = m_services.dialogs;
    std::optional<QString> chosen = dialogs.saveFileName(
        filter, documentsFolder(), tr("Export notes"), tr("Notes") + QLatin1Char('.') + suffix);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    *chosen = withDefaultSuffix(*chosen, suffix);
    const QString canonical = QFileInfo(*chosen).canonicalFilePath();
    if (!canonical.isEmpty() && canonical == QFileInfo(m_data.databaseName()).canonicalFilePath()) {
        dialogs.message(tr("%1 is the book Tessaly is reading. Please choose another file name.")
                            .arg(QDir::toNativeSeparators(canonical)),
            tr("Tessaly"), MessageIcon::Exclamation, MessageButtons::Ok);
        return std::nullopt;
    }
    if (fileExists(*chosen)
        && dialogs.message(tr("File Exists. Overwrite it?"), tr("Tessaly"), MessageIcon::Question,
               MessageButtons::YesNo)
            != MessageAnswer::Yes)
        return std::nullopt;
    return chosen;
}

QString FrmAllNotes::documentWithPlan(NotesFormat format, const QString& title) const
{
    const bool withText = chkExportText->isChecked();
    std::optional<ReadingPlan> plan;
    if (const QString key = m_data.noteStoreKey(); !key.isEmpty()) {
        try {
            plan = PlanStore(NoteStore::defaultPath()).load(key);
        } catch (const BookError& e) {
            // The notes are what the reader asked for; the plan window tells of its store.
            qWarning("Tessaly: %s", qUtf8Printable(e.message()));
        }
    }
    if (!plan || !m_data.isOpen())
        return notesDocument(m_model->shown(), format, withText, title);
    return notesDocument(
        m_model->shown(), format, withText, title, *plan, planSectionsOf(m_data.recordset()));
}

void FrmAllNotes::exportNotes()
{
    const auto format = NotesFormat(cboExportFormat->currentData().toInt());
    const NotesFormatInfo info = notesFormatInfo(format);
    const std::optional<QString> target = chooseTarget(info.filter, info.suffix);
    if (!target)
        return;
    const QString title = m_model->filter().isEmpty()
        ? tr("Notes")
        : tr("Notes holding \u201c%1\u201d").arg(m_model->filter());
    const QString content = documentWithPlan(format, title);
    const QString error = writeFileWhole(*target, content.toUtf8());
    if (!error.isEmpty()) {
        m_services.dialogs.message(
            tr("The notes could not be saved to %1: %2. Any earlier file there is unchanged.")
                .arg(QDir::toNativeSeparators(*target), error),
            tr("Tessaly"), MessageIcon::Exclamation, MessageButtons::Ok);
    }
}

} // namespace tessaly
