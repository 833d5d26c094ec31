#pragma once

class QWidget;

namespace tessaly {

struct DisplaySettings;
struct LastPlace;

// The window's size and place from the last run, when the reader wants it and its screen is
// still there; false when the window was left where it was.
bool restoreWindowPlace(QWidget& window, const DisplaySettings& settings);
// The window's normal size and place (in twips) and whether it is maximized, for the next run.
void keepWindowPlace(const QWidget& window, LastPlace& last);

} // namespace tessaly
