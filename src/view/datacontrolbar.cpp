#include "view/datacontrolbar.h"

#include "model/datacontrol.h"
#include "platform/twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <climits>

namespace tessaly {

namespace {

    bool hasRows(DataControl& control)
    {
        if (!control.isOpen())
            return false;
        Recordset& rs = control.recordset();
        return !(rs.bof() && rs.eof());
    }

    // Whether the current row is already the first (or last) one.
    bool atEnd(const Recordset& rs, RecordMove towards)
    {
        const std::optional<qint64> at = rs.position();
        if (!at)
            return false;
        return towards == RecordMove::Next || towards == RecordMove::Last
            ? *at == rs.recordCount() - 1
            : *at == 0;
    }

    // A triangle pointing left or right, with the bar of the outer buttons beside its point.
    QPixmap recordGlyph(RecordMove move, const QSize& size, qreal ratio, const QColor& colour)
    {
        QPixmap pixmap(size * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        const bool left = move == RecordMove::First || move == RecordMove::Previous;
        const bool bar = move == RecordMove::First || move == RecordMove::Last;
        const qreal w = size.width();
        const qreal h = size.height();
        const qreal barWidth = bar ? std::max(2.0, w / 6) : 0;
        const qreal tip = left ? barWidth : w - barWidth;
        const qreal base = left ? w : 0;
        const QPointF triangle[3] = { { tip, h / 2 }, { base, 0 }, { base, h } };
        p.drawPolygon(triangle, 3);
        if (bar)
            p.drawRect(QRectF(left ? 0 : w - barWidth, 0, barWidth, h));
        return pixmap;
    }

    // A screen reader says what the arrow means (spoken), not just "button".
    QToolButton* recordButton(
        QWidget* parent, const QString& name, const QString& tip, const QString& spoken)
    {
        auto* button = new QToolButton(parent);
        button->setObjectName(name);
        button->setToolTip(tip);
        button->setAccessibleName(spoken);
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::TabFocus);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        button->setFixedWidth(twipsToPixelsX(255));
        button->setIconSize(QSize(twipsToPixelsX(150), twipsToPixelsY(150)));
        return button;
    }

} // namespace

void moveRecord(DataControl& control, RecordMove how)
{
    if (!hasRows(control))
        return;
    Recordset& rs = control.recordset();
    if (atEnd(rs, how))
        return;
    switch (how) {
    case RecordMove::First:
        rs.moveFirst();
        break;
    case RecordMove::Previous:
        rs.movePrevious();
        break;
    case RecordMove::Next:
        rs.moveNext();
        break;
    case RecordMove::Last:
        rs.moveLast();
        break;
    }
}

DataControlBar::DataControlBar(const QString& caption, QWidget* parent)
    : QWidget(parent)
    , m_ownCaption(caption)
{
    setObjectName(QStringLiteral("datMain"));

    // Whole names, so that a translation can make the word for section agree with each.
    QToolButton* first
        = recordButton(this, QStringLiteral("cmdFirst"), tr("First"), tr("First section"));
    QToolButton* previous
        = recordButton(this, QStringLiteral("cmdPrevious"), tr("Previous"), tr("Previous section"));
    QToolButton* next
        = recordButton(this, QStringLiteral("cmdNext"), tr("Next"), tr("Next section"));
    QToolButton* last
        = recordButton(this, QStringLiteral("cmdLast"), tr("Last"), tr("Last section"));
    m_buttons = { first, previous, next, last };
    paintGlyphs();

    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("lblCaption"));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    m_caption = label;

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(first);
    row->addWidget(previous);
    row->addWidget(label, 1);
    row->addWidget(next);
    row->addWidget(last);

    connect(
        first, &QToolButton::clicked, this, [this] { Q_EMIT moveRequested(RecordMove::First); });
    connect(previous, &QToolButton::clicked, this,
        [this] { Q_EMIT moveRequested(RecordMove::Previous); });
    connect(next, &QToolButton::clicked, this, [this] { Q_EMIT moveRequested(RecordMove::Next); });
    connect(last, &QToolButton::clicked, this, [this] { Q_EMIT moveRequested(RecordMove::Last); });
}

void DataControlBar::showQuery(qint64 sections)
{
    if (sections <= 0) {
        m_caption->setText(m_ownCaption);
        m_caption->setToolTip(QString());
        return;
    }
    // English has a form for one and one for more; a translation gives its language's forms.
    m_caption->setText(sections == 1 ? tr("Query: %n section", "one section", 1)
                                     : tr("Query: %n sections", "more sections than one",
                                         int(std::min<qint64>(sections, INT_MAX))));
    m_caption->setToolTip(tr("Only the query's sections are shown. UnQuery shows the whole book."));
}

void DataControlBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        paintGlyphs();
    QWidget::changeEvent(event);
}

// Drawn in the button text's colour rather than taken from the style's icons, which are dark
// grey whatever the palette and so vanish on a dark one.
void DataControlBar::paintGlyphs()
{
    const std::array<RecordMove, 4> moves { RecordMove::First, RecordMove::Previous,
        RecordMove::Next, RecordMove::Last };
    // The bar's own palette: at a change of the application's, the buttons may learn of it later.
    const QPalette& palette = this->palette();
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        QToolButton* button = m_buttons[i];
        const QSize size = button->iconSize();
        const qreal ratio = button->devicePixelRatioF();
        QIcon icon;
        icon.addPixmap(
            recordGlyph(moves[i], size, ratio, palette.color(QPalette::ButtonText)), QIcon::Normal);
        icon.addPixmap(recordGlyph(moves[i], size, ratio,
                           palette.color(QPalette::Disabled, QPalette::ButtonText)),
            QIcon::Disabled);
        button->setIcon(icon);
    }
}

} // namespace tessaly
