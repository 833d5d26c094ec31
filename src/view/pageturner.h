#pragma once

#include <QObject>
#include <optional>

namespace tessaly {

class DataControl;
class PageView;
class PlaceHistory;
struct AppState;

// View > Next Page and Previous Page, and PageDown at the end of the page pane's text or PageUp
// at its top: the page that starts after the shown page's last section, or the one before the
// shown page; within a query the result's. Turning a page is a walk, no jump. The new page
// shows from its top, and PageUp, the reverse of PageDown, shows the previous page's end.
class PageTurner final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageTurner)
public:
    PageTurner(DataControl& data, const AppState& state, PageView& page, PlaceHistory& history);

    void nextPage();
    void previousPage();
    // The section the next page begins on; nullopt on the last page.
    std::optional<qint64> nextPageSection() const;
    // A walk through a run of sections (a day of a reading plan): a turn forward from the page
    // that shows the run's last section says walkEnded instead, once. nullopt ends the walk.
    void setWalkEnd(std::optional<qint64> lastSection);
    std::optional<qint64> walkEnd() const { return m_walkEnd; }

Q_SIGNALS:
    void walkEnded(qint64 lastSection);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the page turned.
    bool turn(int direction);
    // The place in the rows a page turn goes to; nullopt where it stays.
    std::optional<qint64> target(int direction) const;

    DataControl& m_data;
    const AppState& m_state;
    PageView& m_page;
    PlaceHistory& m_history;
    std::optional<qint64> m_walkEnd;
};

} // namespace tessaly
