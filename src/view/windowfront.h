#pragma once

#include "platform/windowactivation.h"

#include <QWidget>

namespace tessaly {

// The open window of this type among parent's own, or nullptr. A closed one only waits for its
// deletion, so only a visible one counts.
template <typename Window>
Window* openChildWindow(const QWidget& parent)
{
    for (Window* window : parent.findChildren<Window*>(Qt::FindDirectChildrenOnly)) {
        if (window->isVisible())
            return window;
    }
    return nullptr;
}

} // namespace tessaly
