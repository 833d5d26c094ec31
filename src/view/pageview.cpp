#include "view/pageview.h"

#include "model/bookstudy.h"
#include "model/datacontrol.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "settings/appstate.h"
#include "settings/highlightcolours.h"
#include "view/textbox.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

namespace tessaly {

PageView::PageView(DataControl& data, const AppState& state, Services& services, TextBox& pane)
    : QObject(&pane)
    , m_data(data)
    , m_state(state)
    , m_services(services)
    , m_pane(&pane)
{
    setObjectName(QStringLiteral("pageView"));
    // The marks take their look from the pane's colours, which the reader may change.
    m_pane->installEventFilter(this);
    connect(&m_data, &DataControl::repositioned, this, [this] {
        // Off the rows (a move past the end, a query without result): nothing to show there.
        if (m_data.hasCurrentRow())
            compose();
    });
    connect(&m_data, &DataControl::spanChosen, this, &PageView::select);
}

void PageView::compose()
{
    if (!m_data.hasCurrentRow())
        return;
    {
        BusyPointer busy;
        m_page = composePage(
            m_data.recordset(), m_state.currentSettings.paragraphsPerPage, m_state.queryActive);
        m_pane->setText(m_page.text);
        drawMarks();
        // What a screen reader says of the pane: where the reader is.
        const QString roman = m_data.recordset().current().roman.value_or(QString());
        m_place = pagePlace(roman, m_page.firstPage, m_page.lastPage, m_state.queryActive);
        describe();
    }
    Q_EMIT composed();
}

bool PageView::select(const SectionSpan& span)
{
    const std::optional<TextHit> range = pageRange(m_page, span);
    if (!range)
        return false;
    m_pane->setSelection(range->start, range->length);
    return true;
}

std::optional<SectionSpan> PageView::spanAt(int start, int length) const
{
    return sectionSpanAt(m_page, start, length);
}

bool PageView::selectOnPage(const QString& text, int from, bool wholeWord, MatchMode mode)
{
    const TextHit hit = findHit(m_pane->text(), text, from, wholeWord, mode);
    if (!hit.found())
        return false;
    m_pane->setFocus();
    m_pane->setSelection(hit.start, hit.length);
    return true;
}

void PageView::markHits(const QString& text, bool wholeWord, MatchMode mode)
{
    std::vector<SectionSpan> spans;
    const QString pageText = m_pane->text();
    for (TextHit hit = findHit(pageText, text, 0, wholeWord, mode); hit.found();
         hit = findHit(pageText, text, hit.start + std::max(1, hit.length), wholeWord, mode)) {
        if (const std::optional<SectionSpan> span = spanAt(hit.start, hit.length))
            spans.push_back(*span);
    }
    setMarks(MarkKind::FindHit, std::move(spans));
}

void PageView::setMarks(MarkKind kind, std::vector<SectionSpan> spans)
{
    m_marks.set(kind, std::move(spans));
    drawMarks();
}

void PageView::notifyFindFailed()
{
    notify(m_services.dialogs,
        QCoreApplication::translate(
            "tessaly::PageView", "No more text found with your attributes."));
    // The reader stays, and sees the page they stay on afresh.
    compose();
}

void PageView::drawMarks()
{
    m_pane->setExtraSelections(m_marks.selections(m_page, *m_pane));
}

void PageView::showHighlights(const BookStudy& study)
{
    m_study = &study;
    m_marks.showHighlights(&study);
    connect(&study, &BookStudy::changed, this, [this] {
        drawMarks();
        describe();
    });
    connect(m_pane, &TextBox::cursorPositionChanged, this, &PageView::describe);
    drawMarks();
}

const Highlight* PageView::highlightAtCaret() const
{
    if (!m_study)
        return nullptr;
    const std::optional<SectionSpan> at = spanAt(m_pane->selStart());
    return at ? m_study->highlightAt(at->section, at->start) : nullptr;
}

void PageView::describe()
{
    // What a screen reader says of the pane: where the reader is, and the colour of the
    // highlight the caret is in.
    QString description = m_place;
    if (const Highlight* h = highlightAtCaret())
        description += QCoreApplication::translate("tessaly::PageView", "; highlighted: %1")
                           .arg(highlightName(m_state.currentSettings, h->colour));
    if (m_pane->accessibleDescription() != description)
        m_pane->setAccessibleDescription(description);
}

bool PageView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pane && event->type() == QEvent::PaletteChange)
        drawMarks();
    return QObject::eventFilter(watched, event);
}

} // namespace tessaly
