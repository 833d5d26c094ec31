#include "search/searchcontroller.h"

#include "search/frmallmatches.h"
#include "search/frmheaders.h"
#include "search/frmquery.h"
#include "search/frmscope.h"
#include "search/frmwordlist.h"
#include "view/frmmain.h"

namespace tessaly {

SearchController::SearchController(
    FrmMain& main, DataControl& data, AppState& state, Services& services)
    : QObject(&main)
    , m_main(main)
    , m_data(data)
    , m_state(state)
    , m_services(services)
{
    setObjectName(QStringLiteral("searchController"));
    m_find = new TextFind(data, main.pageView(), state, services, this);
}

void SearchController::openQuery()
{
    m_query.open([this] {
        return new FrmQuery(
            m_main, m_data, m_state, m_services, [this] { openHeaders(); },
            [this] {
                if (FrmQuery* query = m_query.window())
                    openScopeFrom(*query);
            });
    });
}

void SearchController::openHeaders()
{
    m_headers.open([this] {
        auto* headers = new FrmHeaders(m_main, m_data, m_state, m_services);
        headers->fillHeaders();
        return headers;
    });
}

void SearchController::openAllMatches()
{
    m_allMatches.open([this] {
        auto* matches = new FrmAllMatches(m_main, m_data, m_state);
        matches->fill();
        return matches;
    });
}

void SearchController::openScope()
{
    m_scope.open([this] { return new FrmScope(m_main, m_state, m_services); });
}

void SearchController::openScopeFrom(QWidget& owner)
{
    m_scope.open([this, &owner] { return new FrmScope(m_main, m_state, m_services, &owner); });
}

void SearchController::openWordList()
{
    m_wordList.open([this] {
        return new FrmWordList(m_main, m_data, m_state, [this] {
            // An All Matches already open lists the new text; one not open is opened on it.
            openAllMatches();
        });
    });
}

FrmQuery* SearchController::queryWindow() const
{
    return m_query.window();
}

void SearchController::unQuery()
{
    m_main.showWholeBook();
}

} // namespace tessaly
