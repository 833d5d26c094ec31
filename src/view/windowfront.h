#pragma once

#include "platform/windowactivation.h"

#include <QPointer>
#include <QWidget>

#include <utility>

namespace tessaly {

// At most one window of a kind: asking again brings the open one to the front. A closed window
// only waits for its deletion, so only a visible one counts as open.
template <typename Window>
class OneWindow {
public:
    // make() builds the window when none is open, or returns nullptr to open nothing.
    template <typename Make>
    Window* open(Make&& make)
    {
        if (!isOpen()) {
            m_window = make();
            if (!m_window)
                return nullptr;
        }
        bringToFront(*m_window);
        return m_window;
    }
    // A window that shows what was there when asked: the open one goes at once (never a
    // second one, not even until the next pass of the event loop) and a new one comes.
    template <typename Make>
    Window* replace(Make&& make)
    {
        delete m_window.data();
        return open(std::forward<Make>(make));
    }
    bool isOpen() const { return m_window && m_window->isVisible(); }
    Window* window() const { return m_window; }

private:
    QPointer<Window> m_window;
};

} // namespace tessaly
