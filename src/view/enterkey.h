#pragma once

#include <QKeyEvent>

namespace tessaly {

// Return on the main keyboard or Enter on the keypad.
inline bool isEnterKey(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace tessaly
