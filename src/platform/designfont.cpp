#include "platform/designfont.h"

#include <QWidget>

namespace tessaly {

QFont designFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8);
    return font;
}

void useDesignFont(QWidget& window)
{
    window.setFont(designFont());
}

} // namespace tessaly
