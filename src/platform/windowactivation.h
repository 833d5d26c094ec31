#pragma once

class QWidget;

namespace tessaly {

class Dialogs;

// What a modeless window does when another window of the program becomes active.
// The program's own common dialogs (opened through Dialogs) never count.
enum class OnOtherWindowActive {
    KeepInFront, // beep, then show itself again in front
    Close,       // close itself as if cancelled
};

// The policy lives as long as the window does.
void installActivationPolicy(QWidget& window, OnOtherWindowActive policy, Dialogs& dialogs);

} // namespace tessaly
