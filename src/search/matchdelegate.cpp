#include "search/matchdelegate.h"

#include "search/allmatchesmodel.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace tessaly {

namespace {

    QFont boldOf(QFont font)
    {
        font.setBold(true);
        return font;
    }

} // namespace

void MatchDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Background, selection and focus as the style draws them; the text is ours.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    QTextLayout layout(text, opt.font);
    QTextLayout::FormatRange hit;
    hit.start = index.data(AllMatchesModel::HitStartRole).toInt();
    hit.length = index.data(AllMatchesModel::HitLengthRole).toInt();
    hit.format.setFont(boldOf(opt.font));
    layout.setFormats({ hit });
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    line.setLineWidth(1e6);
    layout.endLayout();

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group
        = opt.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    painter->save();
    painter->setClipRect(area);
    painter->setPen(
        opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    layout.draw(
        painter, QPointF(area.left() + margin, area.top() + (area.height() - line.height()) / 2.0));
    painter->restore();
}

QSize MatchDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The bold hit is a little wider than the plain text the base class measures.
    const QSize plain = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics bold(boldOf(option.font));
    return { plain.width() + bold.averageCharWidth() * 4, plain.height() };
}

} // namespace tessaly
