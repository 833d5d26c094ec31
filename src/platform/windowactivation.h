#pragma once

#include <functional>

class QWidget;

namespace tessaly {

class Dialogs;

// What a modeless window does when another window of the program becomes active.
// The program's own common dialogs (opened through Dialogs) never count.
enum class OnOtherWindowActive {
    KeepInFront, // beep, then show itself again in front
    Close, // close itself as if cancelled
};

// Shows a window and makes it the active one, in front of the program's other windows.
void bringToFront(QWidget& window);

// The policy lives as long as the window does.
void installActivationPolicy(QWidget& window, OnOtherWindowActive policy, Dialogs& dialogs);

// For a window that keeps itself in front in its own way (e.g. one that reloads itself): the
// same watch, with the window's own reaction. The reaction runs from the event loop, after the
// activation has settled.
void installActivationPolicy(
    QWidget& window, std::function<void()> onOtherWindowActive, Dialogs& dialogs);

} // namespace tessaly
