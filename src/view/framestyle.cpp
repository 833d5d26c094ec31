#include "view/framestyle.h"

#include <QPainter>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace tessaly {

namespace {

    constexpr int kTitleLeft = 5;
    constexpr int kTitlePadding = 4;
    constexpr int kIndicator = 10;

    // The frame's line runs through the middle of the caption's height.
    int lineY(const QStyleOptionComplex& option)
    {
        return option.fontMetrics.height() / 2;
    }

    QColor between(const QColor& a, const QColor& b)
    {
        return QColor(
            (a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
    }

    // An option button's circle or a check box's square, its edge as a text box's border, its
    // mark in the text's colour.
    void drawIndicator(bool round, const QStyleOption& option, QPainter& painter)
    {
        const QPalette& palette = option.palette;
        const bool enabled = option.state & QStyle::State_Enabled;
        const QColor ink
            = palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
        const int side = std::min(option.rect.width(), option.rect.height());
        QRectF box(0, 0, side, side);
        box.moveCenter(QRectF(option.rect).center());
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(
            QPen(between(palette.color(QPalette::Window), palette.color(QPalette::WindowText)), 1));
        painter.setBrush(palette.color(QPalette::Base));
        const QRectF edge = box.adjusted(0.5, 0.5, -0.5, -0.5);
        if (round)
            painter.drawEllipse(edge);
        else
            painter.drawRect(edge);
        if (option.state & QStyle::State_On) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            if (round) {
                painter.drawEllipse(box.center(), side * 0.22, side * 0.22);
            } else {
                painter.setPen(QPen(
                    ink, std::max(1.5, side / 7.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                painter.setBrush(Qt::NoBrush);
                const QPointF tick[3] = { { box.left() + side * 0.22, box.top() + side * 0.52 },
                    { box.left() + side * 0.42, box.top() + side * 0.72 },
                    { box.left() + side * 0.78, box.top() + side * 0.28 } };
                painter.drawPolyline(tick, 3);
            }
        } else if (!round && (option.state & QStyle::State_NoChange)) {
            painter.fillRect(
                box.adjusted(side * 0.25, side * 0.45, -side * 0.25, -side * 0.45), ink);
        }
        painter.restore();
    }

} // namespace

void FrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
    QPainter* painter, const QWidget* widget) const
{
    if (element == PE_IndicatorRadioButton || element == PE_IndicatorCheckBox) {
        drawIndicator(element == PE_IndicatorRadioButton, *option, *painter);
        return;
    }
    if (element != PE_FrameLineEdit) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QPalette& palette = option->palette;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(between(palette.color(QPalette::Window), palette.color(QPalette::WindowText)));
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    // The highlight colour may be too faint on the window to show focus by itself: a second line.
    if (option->state & State_HasFocus)
        painter->drawRect(option->rect.adjusted(1, 1, -2, -2));
    painter->restore();
}

int FrameStyle::pixelMetric(
    PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_ExclusiveIndicatorWidth || metric == PM_ExclusiveIndicatorHeight)
        return kIndicator;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect FrameStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
    SubControl part, const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box)
        return QProxyStyle::subControlRect(control, option, part, widget);
    const QRect frame = box->rect.adjusted(0, lineY(*box), 0, 0);
    switch (part) {
    case SC_GroupBoxFrame:
        return frame;
    case SC_GroupBoxLabel:
        return QRect(box->rect.left() + kTitleLeft, box->rect.top(),
            box->fontMetrics.horizontalAdvance(box->text) + 2 * kTitlePadding,
            box->fontMetrics.height());
    case SC_GroupBoxContents:
        return frame.adjusted(1, 1, -1, -1);
    default:
        return {};
    }
}

void FrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
    QPainter* painter, const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(box->palette.color(QPalette::Mid));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(subControlRect(control, option, SC_GroupBoxFrame, widget))
                                 .adjusted(0.5, 0.5, -0.5, -0.5),
        2, 2);
    painter->restore();
    if (!box->text.isEmpty()) {
        const QRect label = subControlRect(control, option, SC_GroupBoxLabel, widget);
        painter->fillRect(label, box->palette.window());
        drawItemText(painter, label.adjusted(kTitlePadding, 0, -kTitlePadding, 0),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, box->palette,
            box->state & State_Enabled, box->text, QPalette::WindowText);
    }
}

} // namespace tessaly
