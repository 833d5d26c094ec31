#pragma once

#include <QObject>
#include <QPointer>

namespace tessaly {

class FrmHeaders;
class FrmMain;
class FrmQuery;
class TextFind;

// Text find, the query filter and the headers index on one main window.
class SearchController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchController)
public:
    explicit SearchController(FrmMain& main);

    void openQuery();
    void openHeaders();
    void unQuery();

    TextFind& textFind() { return *m_find; }
    FrmQuery* queryWindow() const;
    FrmHeaders* headersWindow() const;

private:
    FrmMain& m_main;
    TextFind* m_find = nullptr;
    QPointer<FrmQuery> m_query;
    QPointer<FrmHeaders> m_headers;
};

// Connects the find frame, "&Query", "&UnQuery", "&Headers" and View > "&Headers Index...".
SearchController& installSearch(FrmMain& main);

} // namespace tessaly
