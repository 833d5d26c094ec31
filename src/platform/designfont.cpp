#include "platform/designfont.h"

#include <QFontMetricsF>
#include <QWidget>
#include <algorithm>

namespace tessaly {

namespace {

    constexpr qreal kDesignPoints = 8;
    // Below this the type is too small to read; a face wider still is cut rather than unread.
    constexpr qreal kSmallestPoints = 6;
    // How wide this sample is in Arial (and Liberation Sans, made to its measure), in ems.
    constexpr qreal kArialSampleEms = 36.1796;
    constexpr int kProbePixels = 1000;

    QString sample()
    {
        return QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ");
    }

} // namespace

QFont designFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(kDesignPoints);
    // The twips were drawn for Arial. Where Arial resolves to a wider face (DejaVu Sans on a
    // desktop without Liberation, say), the type is made as much smaller as that face is wider,
    // so no caption is cut; an exact or narrower face keeps the design's size.
    QFont probe = font;
    probe.setPixelSize(kProbePixels);
    const qreal ems = QFontMetricsF(probe).horizontalAdvance(sample()) / kProbePixels;
    if (ems > kArialSampleEms * 1.005)
        font.setPointSizeF(std::max(kSmallestPoints, kDesignPoints * kArialSampleEms / ems));
    return font;
}

void useDesignFont(QWidget& window)
{
    window.setFont(designFont());
}

} // namespace tessaly
