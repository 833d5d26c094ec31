#include "search/searchcontroller.h"

#include "search/frmheaders.h"
#include "search/frmquery.h"
#include "search/textfind.h"
#include "view/frmmain.h"
#include "view/windowfront.h"

#include <QAction>
#include <QPushButton>

namespace tessaly {

SearchController::SearchController(FrmMain& main)
    : QObject(&main), m_main(main), m_find(new TextFind(main))
{
    setObjectName(QStringLiteral("searchController"));
    connect(m_main.cmdQuery[0], &QPushButton::clicked, this, &SearchController::openQuery);
    connect(m_main.cmdQuery[1], &QPushButton::clicked, this, &SearchController::unQuery);
    connect(m_main.cmdGoTo, &QPushButton::clicked, this, &SearchController::openHeaders);
    connect(m_main.mnuView[1], &QAction::triggered, this, &SearchController::openHeaders);
}

// A closed window only waits for its deletion: only a visible one counts as open.
void SearchController::openQuery()
{
    if (m_query && m_query->isVisible()) {
        bringToFront(*m_query);
        return;
    }
    m_query = new FrmQuery(m_main, [this] { openHeaders(); });
    bringToFront(*m_query);
}

void SearchController::openHeaders()
{
    if (m_headers && m_headers->isVisible()) {
        bringToFront(*m_headers);
        return;
    }
    m_headers = new FrmHeaders(m_main);
    m_headers->fillHeaders();
    bringToFront(*m_headers);
}

FrmQuery* SearchController::queryWindow() const
{
    return m_query;
}

FrmHeaders* SearchController::headersWindow() const
{
    return m_headers;
}

void SearchController::unQuery()
{
    m_main.showWholeBook();
}

SearchController& installSearch(FrmMain& main)
{
    return *new SearchController(main);
}

} // namespace tessaly
