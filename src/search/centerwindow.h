#pragma once

class QWidget;

namespace tessaly {

// Centres a top-level window on the screen it is on (the primary one before it is shown).
void centerWindow(QWidget& window);

} // namespace tessaly
