#pragma once

#include "match/textfold.h"

#include <QObject>

namespace tessaly {

class DataControl;
class PageView;
struct AppState;
struct FindRequest;
struct Services;

// What the find frame's four buttons and Enter in its box do. Next goes on inside the page
// shown first; otherwise the find names the section that holds the text and the hit in its
// text, and takes the data control's road there.
class TextFind final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextFind)
public:
    TextFind(DataControl& data, PageView& page, const AppState& state, Services& services,
        QObject* parent);

    void find(const FindRequest& request);

private:
    // Continues inside the page shown, after the current selection of the page pane, or from
    // its top without one.
    bool findOnPage(const FindRequest& request, MatchMode mode);
    void tell(const QString& text);

    DataControl& m_data;
    PageView& m_page;
    const AppState& m_state;
    Services& m_services;
};

} // namespace tessaly
