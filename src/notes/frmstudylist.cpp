#include "notes/frmstudylist.h"

#include "base/atomicfile.h"
#include "formats/bookfile.h"
#include "match/criterion.h"
#include "model/bookstudy.h"
#include "model/datacontrol.h"
#include "notes/frmrenametopic.h"
#include "notes/frmtopics.h"
#include "notes/notesexport.h"
#include "notes/studyaccess.h"
#include "notes/studyexport.h"
#include "notes/studylist.h"
#include "platform/accessiblenames.h"
#include "platform/dialogs.h"
#include "platform/documentsfolder.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "settings/appstate.h"
#include "settings/highlightcolours.h"
#include "view/enterkey.h"
#include "view/frmmain.h"
#include "view/notebinding.h"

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

namespace {

    QStringList colourNames(const AppState& state)
    {
        QStringList names;
        for (int c = 0; c < kHighlightColours; ++c)
            names << highlightName(state.currentSettings, c);
        return names;
    }

} // namespace

FrmStudyList::FrmStudyList(
    FrmMain& main, DataControl& book, BookStudy& study, const AppState& state, Services& services)
    : QDialog(&main)
    , m_main(main)
    , m_data(book)
    , m_study(study)
    , m_state(state)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmStudyList"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Highlights and Topics"));
    resize(twipsToPixelsX(10500), twipsToPixelsY(6000));

    auto* filterLabel = new QLabel(tr("&Filter:"), this);
    txtFilter = new QLineEdit(this);
    txtFilter->setObjectName(QStringLiteral("txtStudyFilter"));
    txtFilter->setAccessibleName(tr("Filter highlights and topics by text"));
    txtFilter->setClearButtonEnabled(true);
    filterLabel->setBuddy(txtFilter);

    auto* colourLabel = new QLabel(tr("C&olour:"), this);
    cboColour = new QComboBox(this);
    cboColour->setObjectName(QStringLiteral("cboStudyColour"));
    nameDropDown(*cboColour, tr("Colour"));
    cboColour->addItem(tr("All colours"), StudyListModel::kAnyColour);
    const QStringList names = colourNames(m_state);
    for (int c = 0; c < names.size(); ++c)
        cboColour->addItem(names.at(c), c);
    colourLabel->setBuddy(cboColour);

    auto* topicLabel = new QLabel(tr("To&pic:"), this);
    cboTopic = new QComboBox(this);
    cboTopic->setObjectName(QStringLiteral("cboStudyTopic"));
    nameDropDown(*cboTopic, tr("Topic"));
    cboTopic->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cboTopic->setMinimumContentsLength(12);
    topicLabel->setBuddy(cboTopic);

    m_model = new StudyListModel(this);
    lstStudy = new QTableView(this);
    lstStudy->setObjectName(QStringLiteral("lstStudy"));
    lstStudy->setAccessibleName(tr("Highlights and topics"));
    lstStudy->setModel(m_model);
    lstStudy->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstStudy->setSelectionMode(QAbstractItemView::SingleSelection);
    lstStudy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstStudy->setTabKeyNavigation(false);
    lstStudy->setWordWrap(false);
    lstStudy->verticalHeader()->hide();
    lstStudy->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lstStudy->horizontalHeader()->setSectionResizeMode(
        StudyListModel::TextColumn, QHeaderView::Stretch);
    lstStudy->horizontalHeader()->setSectionResizeMode(
        StudyListModel::NoteColumn, QHeaderView::Stretch);

    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblStudyCount"));

    auto* formatLabel = new QLabel(tr("Export &as:"), this);
    cboExportFormat = new QComboBox(this);
    cboExportFormat->setObjectName(QStringLiteral("cboStudyExportFormat"));
    nameDropDown(*cboExportFormat, tr("Export format"));
    for (const NotesFormat f :
        { NotesFormat::Markdown, NotesFormat::Html, NotesFormat::Text, NotesFormat::Csv })
        cboExportFormat->addItem(notesFormatInfo(f).name, int(f));
    formatLabel->setBuddy(cboExportFormat);
    cmdExport = new QPushButton(tr("&Export..."), this);
    cmdExport->setObjectName(QStringLiteral("cmdStudyExport"));
    cmdEntryTopics = new QPushButton(tr("&Topics..."), this);
    cmdEntryTopics->setObjectName(QStringLiteral("cmdEntryTopics"));
    cmdRenameTopic = new QPushButton(tr("Rena&me Topic..."), this);
    cmdRenameTopic->setObjectName(QStringLiteral("cmdRenameTopic"));
    cmdRemoveTopic = new QPushButton(tr("Remo&ve Topic"), this);
    cmdRemoveTopic->setObjectName(QStringLiteral("cmdRemoveTopic"));
    cmdGo = new QPushButton(tr("&Go To"), this);
    cmdGo->setObjectName(QStringLiteral("cmdStudyGo"));
    cmdClose = new QPushButton(tr("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdStudyClose"));
    for (QPushButton* b :
        { cmdExport, cmdEntryTopics, cmdRenameTopic, cmdRemoveTopic, cmdGo, cmdClose })
        b->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(txtFilter, 1);
    filterRow->addWidget(colourLabel);
    filterRow->addWidget(cboColour);
    filterRow->addWidget(topicLabel);
    filterRow->addWidget(cboTopic);
    filterRow->addWidget(lblCount);
    grid->addLayout(filterRow, 0, 0);
    grid->addWidget(lstStudy, 1, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(formatLabel);
    buttons->addWidget(cboExportFormat);
    buttons->addWidget(cmdExport);
    buttons->addStretch(1);
    buttons->addWidget(cmdEntryTopics);
    buttons->addWidget(cmdRenameTopic);
    buttons->addWidget(cmdRemoveTopic);
    buttons->addWidget(cmdGo);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, 2, 0);

    setTabOrder(txtFilter, cboColour);
    setTabOrder(cboColour, cboTopic);
    setTabOrder(cboTopic, lstStudy);
    setTabOrder(lstStudy, cboExportFormat);
    setTabOrder(cboExportFormat, cmdExport);
    setTabOrder(cmdExport, cmdEntryTopics);
    setTabOrder(cmdEntryTopics, cmdRenameTopic);
    setTabOrder(cmdRenameTopic, cmdRemoveTopic);
    setTabOrder(cmdRemoveTopic, cmdGo);
    setTabOrder(cmdGo, cmdClose);

    connect(txtFilter, &QLineEdit::textChanged, this, &FrmStudyList::applyFilters);
    connect(cboColour, &QComboBox::currentIndexChanged, this, &FrmStudyList::applyFilters);
    connect(cboTopic, &QComboBox::currentIndexChanged, this, &FrmStudyList::applyFilters);
    connect(lstStudy, &QTableView::doubleClicked, this, &FrmStudyList::goToCurrent);
    connect(cmdGo, &QPushButton::clicked, this, &FrmStudyList::goToCurrent);
    connect(cmdExport, &QPushButton::clicked, this, &FrmStudyList::exportShown);
    connect(cmdEntryTopics, &QPushButton::clicked, this, &FrmStudyList::editEntryTopics);
    connect(cmdRenameTopic, &QPushButton::clicked, this, &FrmStudyList::renameTopic);
    connect(cmdRemoveTopic, &QPushButton::clicked, this, &FrmStudyList::removeTopic);
    connect(cmdClose, &QPushButton::clicked, this, &FrmStudyList::close);
    txtFilter->installEventFilter(this);
    lstStudy->installEventFilter(this);
    // A highlight or topic made anywhere shows at once; a new query's rows too.
    connect(&m_study, &BookStudy::changed, this, &FrmStudyList::rebuild);
    connect(&m_data, &DataControl::rowSetChanged, this, &FrmStudyList::rebuild);

    refresh();
    txtFilter->setFocus();
    centerForm(*this);
}

void FrmStudyList::refresh()
{
    // A note being typed counts as written: the list shows sections' notes.
    m_main.noteBinding().commit();
    // Another copy may have changed them meanwhile; reload says changed, which rebuilds.
    if (const QString refused = m_study.reload(); !refused.isEmpty()) {
        tell(refused);
        rebuild();
    }
}

void FrmStudyList::rebuild()
{
    const int row = lstStudy->currentIndex().row();
    fillTopics(topicNames(m_study.data()));
    m_model->setEntries(m_data.isOpen() ? collectStudy(m_data, m_study, colourNames(m_state))
                                        : std::vector<StudyEntry> {});
    applyFilters();
    if (m_model->rowCount() > 0)
        lstStudy->setCurrentIndex(m_model->index(std::clamp(row, 0, m_model->rowCount() - 1), 0));
}

void FrmStudyList::fillTopics(const QStringList& topics)
{
    // The topic chosen stays chosen while it is still given.
    const QString chosen = cboTopic->currentIndex() > 0 ? cboTopic->currentText() : QString();
    const QSignalBlocker quiet(cboTopic);
    cboTopic->clear();
    cboTopic->addItem(tr("All topics"));
    cboTopic->addItems(topics);
    const int at = chosen.isEmpty() ? 0 : int(topics.indexOf(chosen)) + 1;
    cboTopic->setCurrentIndex(std::max(at, 0));
}

void FrmStudyList::applyFilters()
{
    const int before = lstStudy->currentIndex().row();
    m_model->setColourFilter(cboColour->currentData().toInt());
    m_model->setTopicFilter(cboTopic->currentIndex() > 0 ? cboTopic->currentText() : QString());
    // The reader may have changed how searches match meanwhile.
    m_model->setTextFilter(txtFilter->text(), matchModeFor(m_state.currentSettings.matchExactly));
    if (m_model->rowCount() > 0)
        lstStudy->setCurrentIndex(
            m_model->index(std::clamp(before, 0, m_model->rowCount() - 1), 0));
    showCount();
}

void FrmStudyList::showCount()
{
    const int shown = m_model->rowCount();
    const int total = m_model->totalCount();
    if (shown == total)
        lblCount->setText(total == 1 ? tr("1 entry") : tr("%Ln entries", "more than one", total));
    else
        lblCount->setText(total == 1
                ? tr("%1 of 1 entry", "%1 is how many are shown").arg(shown)
                : tr("%1 of %Ln entries", "%1 is how many are shown", total).arg(shown));
    cmdGo->setEnabled(shown > 0);
    cmdExport->setEnabled(shown > 0);
    cmdEntryTopics->setEnabled(shown > 0);
    const bool topicChosen = cboTopic->currentIndex() > 0;
    cmdRenameTopic->setEnabled(topicChosen);
    cmdRemoveTopic->setEnabled(topicChosen);
}

bool FrmStudyList::eventFilter(QObject* watched, QEvent* event)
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
                const int at = std::clamp(lstStudy->currentIndex().row() + step, 0, rows - 1);
                lstStudy->setCurrentIndex(m_model->index(at, 0));
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmStudyList::changeEvent(QEvent* event)
{
    // Highlights and topics made in the main window meanwhile show when the reader comes back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()
        && !m_services.dialogs.inCommonDialog())
        refresh();
    QDialog::changeEvent(event);
}

void FrmStudyList::goToCurrent()
{
    const QModelIndex index = lstStudy->currentIndex();
    if (!index.isValid() || !m_data.isOpen())
        return;
    const StudyEntry entry = m_model->entryAt(index.row());
    if (!entry.placed) {
        tell(tr("This highlight is not placed: its text is no longer found in section %1 of the "
                "book.")
                 .arg(entry.section));
        return;
    }
    bool found = false;
    try {
        found = entry.isHighlight() ? m_data.goTo({ entry.section, entry.start, entry.length })
                                    : m_data.goToSection(entry.section);
    } catch (const std::exception& e) {
        tell(QString::fromUtf8(e.what()));
        return;
    }
    if (!found) {
        notify(m_services.dialogs,
            tr("Section %1 is no longer among the sections being read.").arg(entry.section));
        refresh();
        return;
    }
    m_main.activateWindow();
}

std::optional<QString> FrmStudyList::chooseTarget(const QString& filter, const QString& suffix)
{
    Dialogs& dialogs = m_services.dialogs;
    std::optional<QString> chosen
        = dialogs.saveFileName(filter, documentsFolder(), tr("Export highlights and topics"),
            tr("Highlights and Topics") + QLatin1Char('.') + suffix);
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

void FrmStudyList::exportShown()
{
    const auto format = NotesFormat(cboExportFormat->currentData().toInt());
    const NotesFormatInfo info = notesFormatInfo(format);
    const std::optional<QString> target = chooseTarget(info.filter, info.suffix);
    if (!target)
        return;
    const QString content = studyDocument(m_model->shown(), format, tr("Highlights and Topics"));
    const QString error = writeFileWhole(*target, content.toUtf8());
    if (!error.isEmpty()) {
        tell(tr("The highlights and topics could not be saved to %1: %2. Any earlier file there "
                "is unchanged.")
                 .arg(QDir::toNativeSeparators(*target), error));
    }
}

void FrmStudyList::chooseTopic(const QString& name)
{
    const int at = cboTopic->findText(name, Qt::MatchFixedString);
    cboTopic->setCurrentIndex(std::max(at, 0));
}

void FrmStudyList::editEntryTopics()
{
    const QModelIndex index = lstStudy->currentIndex();
    if (!index.isValid())
        return;
    const StudyEntry entry = m_model->entryAt(index.row());
    std::vector<TopicTarget> targets;
    const QString section = tr("Section %1 (page %2)")
                                .arg(QString::number(entry.section), QString::number(entry.page));
    if (entry.isHighlight()) {
        targets.push_back({ entry.section, entry.highlightId,
            tr("Highlight \u201c%1\u201d").arg(entry.quote.simplified().left(40)) });
    }
    // A highlight not placed has no section of its own to offer.
    if (entry.placed)
        targets.push_back({ entry.section, QString(), section });
    auto* dialog = new FrmTopics(*this, m_study, m_services, std::move(targets));
    if (!dialog->load()) {
        delete dialog;
        return;
    }
    dialog->show();
}

void FrmStudyList::renameTopic()
{
    if (cboTopic->currentIndex() <= 0)
        return;
    auto* dialog = new FrmRenameTopic(*this, m_study, m_services, cboTopic->currentText());
    connect(dialog, &FrmRenameTopic::renamed, this, &FrmStudyList::chooseTopic);
    dialog->show();
}

void FrmStudyList::removeTopic()
{
    if (cboTopic->currentIndex() <= 0)
        return;
    const QString topic = cboTopic->currentText();
    if (m_services.dialogs.message(
            tr("Take the topic \u201c%1\u201d off every section and highlight that has it?")
                .arg(topic),
            tr("Tessaly"), MessageIcon::Question, MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    const StudyWrite w = m_study.removeTopic(topic);
    if (w.failed())
        tell(w.reason);
}

void FrmStudyList::tell(const QString& text)
{
    m_services.dialogs.message(text, tr("Tessaly"), MessageIcon::Exclamation, MessageButtons::Ok);
}

} // namespace tessaly
