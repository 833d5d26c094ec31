#pragma once

#include "search/textfind.h"
#include "view/windowfront.h"

#include <QObject>

namespace tessaly {

class DataControl;
class FrmAllMatches;
class FrmHeaders;
class FrmMain;
class FrmQuery;
class FrmScope;
class FrmWordList;
struct AppState;
struct Services;

// Text find, the query filter and the headers index on one main window. The application
// connects the window's requests to these.
class SearchController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchController)
public:
    SearchController(FrmMain& main, DataControl& data, AppState& state, Services& services);

    TextFind& textFind() { return *m_find; }
    void openQuery();
    void openHeaders();
    void openAllMatches();
    void openScope();
    // From another window than the main one, as that window's own.
    void openScopeFrom(QWidget& owner);
    void openWordList();
    void unQuery();

    FrmQuery* queryWindow() const;

private:
    FrmMain& m_main;
    DataControl& m_data;
    AppState& m_state;
    Services& m_services;
    TextFind* m_find = nullptr;
    OneWindow<FrmQuery> m_query;
    OneWindow<FrmHeaders> m_headers;
    OneWindow<FrmAllMatches> m_allMatches;
    OneWindow<FrmScope> m_scope;
    OneWindow<FrmWordList> m_wordList;
};

} // namespace tessaly
