#pragma once

#include <QProxyStyle>

namespace tessaly {

// The reading window's frames as the design draws them: the caption sits on the frame's top line,
// at its left, and the controls start right under it; option buttons have the small circles of
// their 195-twip rows. A style, not a style sheet: a sheet would make every control inside the
// frames be styled through it, which costs every start several milliseconds. A text box's border
// is drawn halfway between the window and its text, so it stays seen on a dark palette too.
class FrameStyle final : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(
        PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
        const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
        QPainter* painter, const QWidget* widget) const override;
};

} // namespace tessaly
