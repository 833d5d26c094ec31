#include "app/dispatch.h"
#include "search/searchcontroller.h"
#include "settings/appstate.h"
#include "view/findbar.h"
#include "view/frmmain.h"
#include "view/readingmenus.h"

#include <QAction>

namespace tessaly {

void Dispatch::connectSearch()
{
    m_search = new SearchController(m_main, m_data, m_state, m_services);
    SearchController* search = m_search;
    connect(&m_main.findBar(), &FindBar::findRequested, &search->textFind(), &TextFind::find);
    connect(&m_main, &FrmMain::queryRequested, search, &SearchController::openQuery);
    connect(&m_main, &FrmMain::unQueryRequested, search, &SearchController::unQuery);
    connect(&m_main, &FrmMain::headersRequested, search, &SearchController::openHeaders);
    connect(
        m_main.menus().allMatches, &QAction::triggered, search, &SearchController::openAllMatches);
    connect(m_main.menus().searchScope, &QAction::triggered, search, &SearchController::openScope);
    connect(m_main.menus().wordList, &QAction::triggered, search, &SearchController::openWordList);
    connect(&m_main.findBar(), &FindBar::scopeRequested, search, &SearchController::openScope);
    connect(m_main.menus().wordForms, &QAction::toggled, search, [this](bool on) {
        m_state.wordForms = on;
        // All Matches and the query window follow the find bar's changes.
        m_main.findBar().showScope();
    });
}

} // namespace tessaly
