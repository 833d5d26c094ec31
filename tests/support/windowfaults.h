#pragma once

#include <QStringList>

class QWidget;

namespace tessaly::test {

// What a reader would see wrong in a shown window, one readable line each: a caption (button,
// label, radio, check box, frame title) wider or taller than its control, a control reaching
// outside its parent or over its frame's title, two sibling controls covering each other, a text
// box lower than one line of its type.
// Controls parked out of sight on purpose (left of -10000 twips) are left out.
QStringList windowFaults(QWidget& window);

} // namespace tessaly::test
