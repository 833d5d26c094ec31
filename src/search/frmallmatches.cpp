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
        return QCoreApplication::translate("tessaly::FrmAllMatches", "%Ln matches in %L1 sections",
            "more hits than one, in more sections than one", n)
            .arg(matches.sections);
    }

    // The first hit at or after the section read, else the last before it.
    int nearestHit(const MatchList& matches, qint64 readRow)
    {
        const auto& hits = matches.hits;
        const auto at = std::lower_bound(hits.begin(), hits.end(), readRow,
            [](const MatchPlace& hit, qint64 row) { return hit.row < row; });
        if (at != hits.end())
            return int(at - hits.begin());
        return int(hits.size()) - 1;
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
    lstMatches->setSelectionMode(QAbstractItemView::SingleSelection);
    lstMatches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstMatches->setItemDelegate(new MatchDelegate(lstMatches));
    lstMatches->setModel(m_model);
    lstMatches->installEventFilter(this);
    lblCount->setBuddy(lstMatches);

    lblScope = new QLabel(this);
    lblScope->setObjectName(QStringLiteral("lblScope"));

    lstHeadingCounts = new HeadingCountList(this);
    lstHeadingCounts->setMaximumWidth(fontMetrics().averageCharWidth() * 34);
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
    connect(lstMatches, &QListView::doubleClicked, this,
        [this](const QModelIndex& index) { goToMatch(index.row()); });
}

FrmAllMatches::~FrmAllMatches() = default;

void FrmAllMatches::fill()
{
    m_refill->stop();
    const QString text = m_main.findBar().text().trimmed();
    MatchList matches;
    m_listedMode = matchModeFor(m_state.currentSettings.matchExactly);
    if (m_data.isOpen()) {
        BusyPointer busy;
        const bool wholeWord = m_main.findBar().wholeWord();
        matches = m_state.wordForms
            ? collectWordFormMatches(m_data.recordset(), text, wholeWord, m_listedMode)
            : collectMatches(m_data.recordset(), text, wholeWord, m_listedMode);
        if (!m_state.scope.wholeBook())
            matches
                = keepInScope(matches, m_data.recordset().rowsMeeting(m_state.scope.criterion()));
    }
    lblScope->setText(tr("Looks in: %1").arg(m_state.scope.describe()));
    lblScope->setVisible(!m_state.scope.wholeBook());
    m_listedText = text;
    m_everyHit = std::move(matches);
    if (m_data.isOpen())
        lstHeadingCounts->setMatches(m_everyHit, m_data.recordset());
    lstHeadingCounts->setVisible(!text.isEmpty());
    showChosenHeading();
}

void FrmAllMatches::showChosenHeading()
{
    const std::optional<qint32> heading = lstHeadingCounts->chosenHeading();
    MatchList matches = heading ? underHeading(m_everyHit, *heading) : m_everyHit;
    lblCount->setText(m_listedText.isEmpty() ? tr("Type the text to look for in the find box.")
                                             : countLine(matches, m_listedText));
    const qint64 readRow = m_data.isOpen() ? m_data.recordset().position().value_or(0) : 0;
    const int current = nearestHit(matches, readRow);
    m_model->setMatches(std::move(matches));
    if (current >= 0)
        lstMatches->setCurrentIndex(m_model->index(current));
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
    if (watched == lstMatches && event->type() == QEvent::KeyPress
        && isEnterKey(*static_cast<QKeyEvent*>(event))) {
        goToMatch(lstMatches->currentIndex().row());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tessaly
