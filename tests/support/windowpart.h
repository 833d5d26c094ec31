#pragma once

#include <QAction>
#include <QObject>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace tessaly::test {

// A control, menu or item of a window by its objectName, as a reader's tools would find it.
// A missing one ends the test at once with its name, rather than with a null pointer later.
template <typename Part = QObject>
Part* part(const QObject& window, const QString& name)
{
    auto* found = window.findChild<Part*>(name);
    if (!found) {
        std::fprintf(stderr, "no part named %s\n", qPrintable(name));
        std::abort();
    }
    return found;
}

// The window of a kind that a main window shows now (a closed one only waits for deletion).
template <typename Window>
Window* shownWindow(const QObject& main)
{
    for (Window* window : main.findChildren<Window*>(Qt::FindDirectChildrenOnly)) {
        if (window->isVisible())
            return window;
    }
    return nullptr;
}

// Chooses a menu item by its objectName and gives the window of a kind it brought up.
template <typename Window>
Window* openByMenu(const QObject& main, const QString& item)
{
    part<QAction>(main, item)->trigger();
    return shownWindow<Window>(main);
}

} // namespace tessaly::test
