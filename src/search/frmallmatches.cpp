#include "search/frmallmatches.h"

#include "model/datacontrol.h"
#include "platform/services.h"
#include "platform/twips.h"
#include "reading/headingcounts.h"
#include "reading/matchlist.h"
#include "reading/searchscope.h"
#include "reading/wordformmatches.h"
#include "search/allmatchesmodel.h"
#include "search/headingcountlist.h"
#include "search/matchdelegate.h"
#include "settings/appstate.h"
#include "view/enterkey.h"
#include "view/findbar.h"
#include "view/frmmain.h"
#include "view/pageview.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace tessaly {

namespace {

    constexpr int kRefillDelayMs = 150;

    // Whole phrases, so that a translator can order them and give each count its plural
    // forms; %Ln groups the digits as the reader's locale does.
    QString countLine(const MatchList& matches, const QString& text)
    {
        const int n = int(matches.hits.size());
        if (n == 0)
            return QCoreApplication::translate(
                "tessaly::FrmAllMatches", "No matches for \u201c%1\u201d.")
                .arg(text);
        if (n == 1)
            return QCoreApplication::translate("tessaly::FrmAllMatches", "1 match in 1 section");
        if (matches.sections == 1)
            return QCoreApplication::translate("tessaly::FrmAllMatches", "%Ln matches in 1 section",
                "all the hits in one section", n);
        // Two counts: the sections' phrase, with its own plural forms, goes into the hits' one.
        const QString where = QCoreApplication::translate("tessaly::FrmAllMatches",
            "in %Ln sections", "where the hits lie: more sections than one", matches.sections);
        return QCoreApplication::translate("tessaly::FrmAllMatches", "%Ln matches %1",
            "more hits than one; %1 says in how many sections (\"in %Ln sections\")", n)
            .arg(where);
    }

    // The first hit at or after the section read; -1 when none is.
    int firstHitFrom(const MatchList& matches, qint64 readRow)
    {
        const auto& hits = matches.hits;
        const auto at = std::lower_bound(hits.begin(), hits.end(), readRow,
            [](const MatchPlace& hit, qint64 row) { return hit.row < row; });
        return at == hits.end() ? -1 : int(at - hits.begin());
    }

    // The first hit at or after the section read, else the last before it.
    int nearestHit(const MatchList& matches, qint64 readRow)
    {
        const int from = firstHitFrom(matches, readRow);
        return from >= 0 ? from : int(matches.hits.size()) - 1;
    }

} // namespace

FrmAllMatches::FrmAllMatches(FrmMain& main, DataControl& book, const AppState& state)
    : QDialog(&main)
    , m_main(main)
    , m_data(book)
    , m_state(state)
{
    setObjectName(QStringLiteral("frmAllMatches"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("All Matches"));

    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    m_model = new AllMatchesModel(m_data, this);
    lstMatches = new QListView(this);
    lstMatches->setObjectName(QStringLiteral("lstMatches"));
    lstMatches->setAccessibleName(tr("All matches"));
    lstMatches->setAccessibleDescription(
        tr("Every hit of the find text; Enter goes to the one chosen"));
    // One height for every line: the view then never measures the rows it does not show.
    lstMatches->setUniformItemSizes(true);
    // A list of a million lines is laid out a part at a time between the reader's events: laid
    // out whole, each part that comes in would hold the window for as long as all the lines
    // before it take.
    lstMatches->setLayoutMode(QListView::Batched);
    lstMatches->setBatchSize(8192);
    lstMatches->setSelectionMode(QAbstractItemView::SingleSelection);
    lstMatches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstMatches->setItemDelegate(new MatchDelegate(lstMatches));
    lstMatches->setModel(m_model);
    lstMatches->installEventFilter(this);
    lstMatches->viewport()->installEventFilter(this);
    lblCount->setBuddy(lstMatches);

    lblScope = new QLabel(this);
    lblScope->setObjectName(QStringLiteral("lblScope"));

    lstHeadingCounts = new HeadingCountList(this);
    lstHeadingCounts->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(lstHeadingCounts, &HeadingCountList::chosen, this, &FrmAllMatches::showChosenHeading);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCount);
    layout->addWidget(lblScope);
    auto* lists = new QHBoxLayout;
    lists->addWidget(lstMatches, 1);
    lists->addWidget(lstHeadingCounts);
    layout->addLayout(lists, 1);
    resize(780, 440);
    centerForm(*this);

    m_refill = new QTimer(this);
    m_refill->setSingleShot(true);
    m_refill->setInterval(kRefillDelayMs);
    connect(m_refill, &QTimer::timeout, this, &FrmAllMatches::fill);
    connect(&m_main.findBar(), &FindBar::changed, m_refill, qOverload<>(&QTimer::start));
    // A query or UnQuery replaces the rows: the places listed no longer hold.
    connect(&m_data, &DataControl::rowSetChanged, this, &FrmAllMatches::fill);
    connect(m_model, &AllMatchesModel::grown, this, &FrmAllMatches::showProgress);
    connect(m_model, &AllMatchesModel::gathered, this, &FrmAllMatches::listed);
    m_showCurrent = new QTimer(this);
    m_showCurrent->setInterval(10);
    connect(m_showCurrent, &QTimer::timeout, this, &FrmAllMatches::showCurrentWhenLaidOut);
    connect(lstMatches, &QListView::doubleClicked, this,
        [this](const QModelIndex& index) { goToMatch(index.row()); });
}

FrmAllMatches::~FrmAllMatches() = default;

void FrmAllMatches::fill()
{
    m_refill->stop();
    m_listedText = m_main.findBar().text().trimmed();
    m_listedMode = matchModeFor(m_state.currentSettings.matchExactly);
    m_readRow = m_data.isOpen() ? m_data.recordset().position().value_or(0) : 0;
    m_placed = false;
    m_readerChose = false;
    m_narrowed = false;
    m_everyHit = {};
    m_showCurrent->stop();
    lblScope->setText(tr("Looks in: %1").arg(m_state.scope.describe()));
    lblScope->setVisible(!m_state.scope.wholeBook());
    lstHeadingCounts->setVisible(false);
    if (m_listedText.isEmpty() || !m_data.isOpen()) {
        m_model->clear();
        lblCount->setText(m_listedText.isEmpty() ? tr("Type the text to look for in the find box.")
                                                 : countLine(m_model->matches(), m_listedText));
        return;
    }
    const bool wholeWord = m_main.findBar().wholeWord();
    if (m_state.wordForms || !m_state.scope.wholeBook()) {
        // Word forms and a scope take the list as a whole: it is made at once.
        BusyPointer busy;
        MatchList matches = m_state.wordForms
            ? collectWordFormMatches(m_data.recordset(), m_listedText, wholeWord, m_listedMode)
            : collectMatches(m_data.recordset(), m_listedText, wholeWord, m_listedMode);
        if (!m_state.scope.wholeBook())
            matches
                = keepInScope(matches, m_data.recordset().rowsMeeting(m_state.scope.criterion()));
        m_model->setMatches(std::move(matches));
        listed();
        return;
    }
    m_model->gather(m_data.recordset().snapshot(), m_listedText, wholeWord, m_listedMode);
    lblCount->setText(tr("Looking for \u201c%1\u201d\u2026").arg(m_listedText));
}

// Every hit is in: the side list counts them by heading, and a heading chosen there narrows them.
void FrmAllMatches::listed()
{
    lstHeadingCounts->setMatches(m_model->matches(), m_data.recordset());
    // As wide as its longest line, so that no count is cut, up to half the window.
    const int wanted = lstHeadingCounts->sizeHintForColumn(0) + 2 * lstHeadingCounts->frameWidth()
        + lstHeadingCounts->verticalScrollBar()->sizeHint().width() + 4;
    lstHeadingCounts->setFixedWidth(qMin(wanted, width() / 2));
    lstHeadingCounts->setVisible(true);
    if (lstHeadingCounts->chosenHeading())
        showChosenHeading();
    else
        showProgress();
}

void FrmAllMatches::showChosenHeading()
{
    if (m_model->gathering() || !m_data.isOpen())
        return; // narrowed once every hit is in
    const std::optional<qint32> heading = lstHeadingCounts->chosenHeading();
    if (heading) {
        // The whole list is kept aside only while a heading narrows it.
        if (!m_narrowed)
            m_everyHit = m_model->matches();
        m_narrowed = true;
        m_model->setMatches(underHeading(m_everyHit, *heading));
    } else if (m_narrowed) {
        m_narrowed = false;
        m_model->setMatches(std::move(m_everyHit));
        m_everyHit = {};
    }
    lblCount->setText(countLine(m_model->matches(), m_listedText));
    const int current = nearestHit(m_model->matches(), m_data.recordset().position().value_or(0));
    if (current >= 0) {
        lstMatches->setCurrentIndex(m_model->index(current));
        showCurrentWhenLaidOut();
    }
}

void FrmAllMatches::showProgress()
{
    const MatchList& matches = m_model->matches();
    const bool done = !m_model->gathering();
    if (done || !matches.hits.empty())
        lblCount->setText(countLine(matches, m_listedText));
    if (m_placed || m_readerChose)
        return;
    // The first hit at or after the section read, else (once every hit is in) the last before.
    const int current = done ? nearestHit(matches, m_readRow) : firstHitFrom(matches, m_readRow);
    if (current >= 0 || done)
        m_placed = true;
    if (current >= 0) {
        lstMatches->setCurrentIndex(m_model->index(current));
        showCurrentWhenLaidOut();
    }
}

void FrmAllMatches::showCurrentWhenLaidOut()
{
    const QModelIndex current = lstMatches->currentIndex();
    if (m_readerChose || !current.isValid()) {
        m_showCurrent->stop();
        return;
    }
    if (lstMatches->visualRect(current).isValid()) {
        lstMatches->scrollTo(current);
        m_showCurrent->stop();
    } else {
        m_showCurrent->start();
    }
}

void FrmAllMatches::goToMatch(int row)
{
    if (row < 0 || row >= m_model->rowCount() || !m_data.isOpen())
        return;
    const MatchPlace hit = m_model->place(row);
    // The page selects the hit where it shows it: not beyond the page's cut.
    if (!m_data.goTo({ hit.id, hit.start, hit.length }))
        m_main.pageView().notifyFindFailed();
}

void FrmAllMatches::reject()
{
    close();
}

void FrmAllMatches::closeEvent(QCloseEvent* event)
{
    // Closing is always possible; QDialog's own would ask reject(), which closes again.
    event->accept();
}

bool FrmAllMatches::event(QEvent* event)
{
    // The Options dialog may have changed how text matches while this window was behind.
    if (event->type() == QEvent::WindowActivate
        && matchModeFor(m_state.currentSettings.matchExactly) != m_listedMode)
        fill();
    return QDialog::event(event);
}

bool FrmAllMatches::eventFilter(QObject* watched, QEvent* event)
{
    // A line the reader chooses while the list grows stays chosen.
    if ((watched == lstMatches && event->type() == QEvent::KeyPress)
        || (watched == lstMatches->viewport() && event->type() == QEvent::MouseButtonPress))
        m_readerChose = true;
    if (watched == lstMatches && event->type() == QEvent::KeyPress
        && isEnterKey(*static_cast<QKeyEvent*>(event))) {
        goToMatch(lstMatches->currentIndex().row());
        return true;
    }
    // The view's own End goes to the last line laid out, which while a long list is laid out
    // is not the last line.
    if (watched == lstMatches && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_End
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier
        && m_model->rowCount() > 0) {
        lstMatches->setCurrentIndex(m_model->index(m_model->rowCount() - 1));
        lstMatches->scrollToBottom();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tessaly
