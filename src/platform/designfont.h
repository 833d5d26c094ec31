#pragma once

#include <QFont>

class QWidget;

namespace tessaly {

// The small dialog type the windows' twips rectangles were drawn for (8 pt): captions fit
// their buttons and labels whatever the desktop's own default font is.
QFont designFont();

// Gives the window that type, so every control inside inherits it.
void useDesignFont(QWidget& window);

} // namespace tessaly
