#pragma once

#include "reading/readinghistory.h"

#include <QObject>
#include <functional>
#include <optional>

class QAction;
class QWidget;

namespace tessaly {

class DataControl;
struct AppState;
struct Services;

// Back and Forward. Every reposition of the data control that is not a walk of the window's
// own (page turns, the record buttons, the scroll bar, Back and Forward themselves, the
// start-up restore) is a jump from the place before: so every feature's move, present or to
// come, is recorded without the feature knowing of the history.
class PlaceHistory final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceHistory)
public:
    PlaceHistory(DataControl& data, AppState& state, Services& services, QWidget& window);

    // The items that go back and forward, enabled while there is somewhere to go; the mouse's
    // back and forward buttons over the window trigger them.
    void attach(QAction& back, QAction& forward);
    // A move of the window's own, which history does not record.
    void walk(const std::function<void()>& move);
    void goBack();
    void goForward();

private:
    std::optional<ReadingPlace> currentPlace() const;
    void goTo(const ReadingPlace& place);
    // After every reposition: a move that was no walk is a jump from the place before.
    void settle();
    void updateItems();

    DataControl& m_data;
    AppState& m_state;
    Services& m_services;
    QWidget& m_window;
    QAction* m_back = nullptr;
    QAction* m_forward = nullptr;
    ReadingHistory m_history;
    std::optional<ReadingPlace> m_here;
    bool m_walking = false;
};

} // namespace tessaly
