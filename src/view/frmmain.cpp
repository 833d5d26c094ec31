#include "view/frmmain.h"

#include "formats/booksource.h"
#include "model/bookstudy.h"
#include "platform/designfont.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "settings/appstate.h"
#include "view/datacontrolbar.h"
#include "view/findbar.h"
#include "view/framestyle.h"
#include "view/notebinding.h"
#include "view/notesplitter.h"
#include "view/pagelocator.h"
#include "view/pageturner.h"
#include "view/pageview.h"
#include "view/placehistory.h"
#include "view/readinglook.h"
#include "view/readingmenus.h"
#include "view/textbox.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

namespace tessaly {

namespace {

    template <typename W> W* named(W* widget, const QString& name)
    {
        widget->setObjectName(name);
        return widget;
    }

    QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, QStyle* style)
    {
        auto* box = named(new QGroupBox(caption, parent), name);
        box->setStyle(style);
        return box;
    }

    QPushButton* button(QWidget* parent, const QString& name, const QString& caption)
    {
        auto* b = named(new QPushButton(caption, parent), name);
        b->setAutoDefault(false);
        return b;
    }

} // namespace

FrmMain::FrmMain(AppState& state, Services& services, QWidget* parent)
    : QMainWindow(parent)
    , m_state(state)
    , m_services(services)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(tr("Tessaly"));
    buildControls();
    m_menus = new ReadingMenus(*this);
    m_look = new ReadingLook(m_state, *pagePane(), *txtNote, *m_menus);
    m_splitter = new NoteSplitter(
        m_state, *famHidden, *pagePane(), *cmdBar, *txtNote, *m_menus->noteWindow);
    connectCommands();
    yieldMenuAccessKeys();
    connect(&m_data, &DataControl::repositioned, this, &FrmMain::onRepositioned);
    // A query narrows the book out of sight of the caption's form: the record bar says so.
    connect(&m_data, &DataControl::rowSetChanged, this, [this] {
        const bool query = m_data.isOpen() && !m_data.recordSource().isTable();
        datMain->showQuery(query ? m_data.recordset().recordCount() : 0);
    });

    // The page pane is the reading view: there Copy, Exit and Add Bookmark keep their keys.
    m_menus->winOverKeysOf(m_findBar->box(), true);
    m_menus->winOverKeysOf(*pagePane(), false);
    m_menus->winOverKeysOf(*txtNote, true);

    m_findBar->box().setFocus();
    // The reading type and colours come from the settings, known before the book: set now, so
    // that finding the type overlaps a start's reading of the book instead of following it.
    m_look->applyToPanes();
}

FrmMain::~FrmMain()
{
    // The binding watches the panes; it goes while they are still there.
    m_noteBinding.reset();
}

TextBox* FrmMain::pagePane() const
{
    return &m_pageView->pane();
}

void FrmMain::buildControls()
{
    auto* client = named(new QWidget(this), QStringLiteral("client"));
    setCentralWidget(client);
    // The design's small dialog type, so the captions fit their twips; the panes take the
    // reader's font when the window loads.
    useDesignFont(*client);
    m_frameStyle = new FrameStyle;
    m_frameStyle->setParent(this);

    famHidden = named(new QFrame(client), QStringLiteral("famHidden"));
    auto* page = named(new TextBox(famHidden), QStringLiteral("txtMain"));
    page->setAccessibleName(tr("Book page"));
    cmdBar = button(famHidden, QStringLiteral("cmdBar"), tr("Enter note here"));
    placeTwips(*cmdBar, 50, 0, 1000, 195);
    txtNote = named(new TextBox(famHidden), QStringLiteral("txtNote"));
    txtNote->setAccessibleName(tr("Note"));
    // The editing menu with the note's history after it.
    m_noteHistory = new QAction(tr("&History..."), this);
    m_noteHistory->setObjectName(QStringLiteral("mnuNoteHistory"));
    connect(m_noteHistory, &QAction::triggered, this, [this] {
        if (m_data.hasCurrentRow())
            Q_EMIT noteHistoryRequested(m_data.recordset().current().id);
    });
    txtNote->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(txtNote, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = txtNote->createStandardContextMenu(at);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addSeparator();
        menu->addAction(m_noteHistory);
        m_noteHistory->setEnabled(m_data.hasCurrentRow());
        menu->popup(txtNote->viewport()->mapToGlobal(at));
    });
    // Before the page's own handler: the note of a row is shown as its page is.
    m_noteBinding = std::make_unique<NoteBinding>(m_data, *txtNote, m_services.dialogs);
    m_pageView = new PageView(m_data, m_state, m_services, *page);
    m_study = new BookStudy(m_data, NoteStore::defaultPath(), this);
    m_pageView->showHighlights(*m_study);
    connect(m_pageView, &PageView::composed, this, &FrmMain::showCaption);
    m_history = new PlaceHistory(m_data, m_state, m_services, *this);
    m_turner = new PageTurner(m_data, m_state, *m_pageView, *m_history);

    m_findBar = new FindBar(*m_pageView, m_state, m_frameStyle, client);

    famMove = frame(client, QStringLiteral("famMove"), tr("Moving between pages"), m_frameStyle);
    placeTwips(*famMove, 3570, 2205, 3045, 1095);
    datMain = new DataControlBar(tr("Click to move around"), famMove);
    connect(datMain, &DataControlBar::moveRequested, this,
        [this](RecordMove how) { m_history->walk([this, how] { moveRecord(m_data, how); }); });
    placeTwips(*datMain, 120, 250, 2790, 300);

    famQuery = frame(client, QStringLiteral("famQuery"), tr("Query"), m_frameStyle);
    placeTwips(*famQuery, 6720, 2205, 1110, 1095);
    cmdQuery[0] = button(famQuery, QStringLiteral("cmdQuery_0"), tr("&Query"));
    placeTwips(*cmdQuery[0], 130, 255, 855, 330);
    cmdQuery[1] = button(famQuery, QStringLiteral("cmdQuery_1"), tr("&UnQuery"));
    placeTwips(*cmdQuery[1], 135, 660, 855, 330);

    famGoTo = frame(client, QStringLiteral("famGoTo"), tr("To Section..."), m_frameStyle);
    placeTwips(*famGoTo, 7920, 2205, 2415, 1095);
    // After the frames: its indicator floats over them while a thumb drag shows it.
    m_locator = new PageLocator(
        m_data, m_state, m_services, *m_pageView, *m_history, *famMove, *famGoTo, *client);
    cmdGoTo = button(famGoTo, QStringLiteral("cmdGoTo"), tr("&Headers"));
    placeTwips(*cmdGoTo, 90, 645, 975, 330);

    QList<QWidget*> tabOrder = m_findBar->tabOrder();
    for (const char* name : { "cmdFirst", "cmdPrevious", "cmdNext", "cmdLast" })
        tabOrder << datMain->findChild<QWidget*>(QString::fromLatin1(name));
    tabOrder << &m_locator->scrollBar() << cmdQuery[0] << cmdQuery[1] << &m_locator->sectionList()
             << cmdGoTo << page << cmdBar << txtNote;
    QWidget* previous = nullptr;
    for (QWidget* w : tabOrder) {
        if (previous && w)
            setTabOrder(previous, w);
        if (w)
            previous = w;
    }
}

void FrmMain::connectCommands()
{
    connect(cmdQuery[0], &QPushButton::clicked, this, &FrmMain::queryRequested);
    connect(cmdQuery[1], &QPushButton::clicked, this, &FrmMain::unQueryRequested);
    connect(cmdGoTo, &QPushButton::clicked, this, &FrmMain::headersRequested);
    const ReadingMenus& menus = *m_menus;
    connect(menus.headersIndex, &QAction::triggered, this, &FrmMain::headersRequested);
    connect(m_look, &ReadingLook::chosen, this, &FrmMain::applyDisplaySettings);
    connect(m_splitter, &NoteSplitter::changed, this, &FrmMain::resizeHandler);
    connect(menus.exit, &QAction::triggered, this, &FrmMain::close);
    connect(menus.nextPage, &QAction::triggered, m_turner, &PageTurner::nextPage);
    connect(menus.previousPage, &QAction::triggered, m_turner, &PageTurner::previousPage);
    m_history->attach(*menus.back, *menus.forward);
}

void FrmMain::yieldMenuAccessKeys()
{
    // "&First" and "&File", "&Headers" and "&Help" share their Alt key. Qt would take such a key
    // as ambiguous and open neither; the menu wins. The captions keep their underline.
    QList<QKeySequence> menuKeys;
    for (const QMenu* menu : m_menus->menus)
        menuKeys.append(QKeySequence::mnemonic(menu->title()));
    for (QAbstractButton* b : centralWidget()->findChildren<QAbstractButton*>()) {
        const QKeySequence key = QKeySequence::mnemonic(b->text());
        if (!key.isEmpty() && menuKeys.contains(key))
            b->setShortcut(QKeySequence());
    }
}

void FrmMain::onRepositioned()
{
    const Recordset& r = m_data.recordset();
    // Only a query's result: the whole book itself without rows would only land here again.
    if (!r.eof() || !r.bof() || m_data.recordSource().isTable())
        return;
    notify(m_services.dialogs,
        tr("There were no paragraphs with the text you chose. Try other text, or less text."));
    try {
        showWholeBook();
    } catch (const BookError& e) {
        m_services.dialogs.message(
            e.message(), QString(), MessageIcon::Critical, MessageButtons::Ok);
    }
}

void FrmMain::showWholeBook()
{
    m_state.queryActive = false;
    m_data.setRecordSource(RecordSource::table());
    m_data.refresh();
}

void FrmMain::showCaption()
{
    setWindowTitle(m_pageView->page().caption);
    // What a screen reader says of the note pane: whose note it is.
    const SectionRecord row = m_data.recordset().current();
    txtNote->setAccessibleName(tr("Note on section %1").arg(row.id));
    QString whose = tr("The note on section %1, page %2")
                        .arg(QString::number(row.id), QString::number(row.page));
    if (m_notesReadOnly)
        whose += tr(" (read-only: another copy of Tessaly may have this book open)");
    txtNote->setToolTip(whose);
    txtNote->setAccessibleDescription(whose);
}

void FrmMain::setNotesReadOnly()
{
    m_notesReadOnly = true;
    txtNote->setReadOnly(true);
    showCaption();
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    Q_EMIT closing();
    event->accept();
}

} // namespace tessaly
