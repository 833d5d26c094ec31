#include "search/textfind.h"

#include "formats/booksource.h"
#include "model/datacontrol.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "reading/findtext.h"
#include "reading/searchscope.h"
#include "reading/wordformmatches.h"
#include "settings/appstate.h"
#include "view/findbar.h"
#include "view/pageview.h"
#include "view/textbox.h"

#include <exception>

namespace tessaly {

namespace {

    FindFrom findFrom(FindButton button)
    {
        switch (button) {
        case FindButton::Next:
            return FindFrom::Next;
        case FindButton::Previous:
            return FindFrom::Previous;
        case FindButton::First:
            return FindFrom::First;
        case FindButton::Last:
            break;
        }
        return FindFrom::Last;
    }

} // namespace

TextFind::TextFind(
    DataControl& data, PageView& page, const AppState& state, Services& services, QObject* parent)
    : QObject(parent)
    , m_data(data)
    , m_page(page)
    , m_state(state)
    , m_services(services)
{
}

void TextFind::find(const FindRequest& request)
{
    if (request.text.isEmpty()) {
        notify(m_services.dialogs, tr("Please enter some text to first look for."));
        return;
    }
    if (!m_data.isOpen())
        return;
    m_page.pane().setFocus();
    const MatchMode mode = matchModeFor(m_state.currentSettings.matchExactly);
    if (request.button == FindButton::Next && findOnPage(request, mode))
        return;
    try {
        Recordset& rs = m_data.recordset();
        const Criterion what = m_state.wordForms
            ? Criterion::wordForms(Field::Body, request.text, request.wholeWord, mode)
            : findCriterion(request.text, request.wholeWord, mode);
        const std::optional<qint64> row
            = rs.seek(findFrom(request.button), scoped(what, m_state.scope));
        if (!row) {
            // The reader stays where the search started, the hit they were at still selected,
            // and hears of it once.
            notify(m_services.dialogs,
                tr("There were no more paragraphs found containing your search text."));
            return;
        }
        // The hit as the page selects it: a pattern ("rub*es") found in the book may not stand
        // in the text as typed, and then nothing is selected.
        const QString body = rs.textAt(*row, Field::Body).value_or(QString());
        const TextHit hit = m_state.wordForms
            ? findWordFormHit(body, request.text, 0, request.wholeWord, mode)
            : findHit(body, request.text, 0, request.wholeWord, mode);
        const qint64 id = rs.idAt(*row);
        if (hit.found())
            m_data.goTo({ id, hit.start, hit.length });
        else
            m_data.goToSection(id);
    } catch (const BookError& e) {
        tell(e.message());
    } catch (const std::exception& e) {
        tell(QString::fromUtf8(e.what()));
    }
}

bool TextFind::findOnPage(const FindRequest& request, MatchMode mode)
{
    const TextBox& pane = m_page.pane();
    // Without a hit selected (a page just turned to, the text just typed) from the page's top;
    // otherwise from the last character of the hit selected, at the page's start too. A folded
    // hit may be longer than the text.
    const int selLength = pane.selLength();
    const int length = mode == MatchMode::Exact ? int(request.text.size()) : selLength;
    const int from = selLength == 0 ? 0 : pane.selStart() + length - 1;
    // A word form's hit is the word where it stands, whatever its length.
    const auto selectFrom = [&](int at) {
        if (!m_state.wordForms)
            return m_page.selectOnPage(request.text, at, request.wholeWord, mode);
        const TextHit hit
            = findWordFormHit(m_page.pane().text(), request.text, at, request.wholeWord, mode);
        if (!hit.found())
            return false;
        m_page.pane().setFocus();
        m_page.pane().setSelection(hit.start, hit.length);
        return true;
    };
    if (m_state.scope.wholeBook())
        return selectFrom(from);
    // The page may show sections outside the scope: their hits are passed over.
    const int keptStart = pane.selStart();
    const int keptLength = selLength;
    const std::vector<bool> inScope = m_data.recordset().rowsMeeting(m_state.scope.criterion());
    const Recordset& rs = m_data.recordset();
    for (int at = from; selectFrom(at);) {
        const std::optional<SectionSpan> span = m_page.spanAt(pane.selStart(), pane.selLength());
        // The page's sections follow the current row.
        for (qint64 r = rs.position().value_or(0); span && r < rs.recordCount(); ++r) {
            if (rs.idAt(r) == span->section) {
                if (inScope[std::size_t(r)])
                    return true;
                break;
            }
        }
        at = pane.selStart() + std::max(pane.selLength(), 1);
    }
    m_page.pane().setSelection(keptStart, keptLength);
    return false;
}

void TextFind::tell(const QString& text)
{
    m_services.dialogs.message(text, QString(), MessageIcon::None, MessageButtons::Ok);
}

} // namespace tessaly
