#pragma once

class QApplication;

namespace tessaly {

// Qt's styles draw the focus of a window only once a key has moved it there: a window that
// opens with its focus on a list or a button would not show where the keyboard is. From here on
// every window shows it from the start, as readers who work by keyboard need, and the controls
// whose look does not tell (the default button, the text panes) get a focus frame.
void showFocusFromTheStart(QApplication& app);

} // namespace tessaly
