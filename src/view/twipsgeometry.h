#pragma once

#include "platform/twips.h"

#include <QWidget>

namespace tessaly::twips {

// The reading window is laid out in twips, read back from and written to the pixel geometry.
inline double leftOf(const QWidget* w)
{
    return pixelsToTwipsX(w->x());
}
inline double topOf(const QWidget* w)
{
    return pixelsToTwipsY(w->y());
}
inline double widthOf(const QWidget* w)
{
    return pixelsToTwipsX(w->width());
}
inline double heightOf(const QWidget* w)
{
    return pixelsToTwipsY(w->height());
}

inline void setLeft(QWidget* w, double left)
{
    w->move(twipsToPixelsX(left), w->y());
}
inline void setTop(QWidget* w, double top)
{
    w->move(w->x(), twipsToPixelsY(top));
}

// A negative size is refused: the control keeps its size and the layout goes on.
inline void setWidth(QWidget* w, double width)
{
    if (width >= 0)
        w->resize(twipsToPixelsX(width), w->height());
}
inline void setHeight(QWidget* w, double height)
{
    if (height >= 0)
        w->resize(w->width(), twipsToPixelsY(height));
}

} // namespace tessaly::twips
