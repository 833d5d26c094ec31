#include "view/datacontrolbar.h"

#include "model/datacontrol.h"
#include "platform/twips.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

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

    QToolButton* recordButton(QWidget* parent, const QString& name, const QString& tip)
    {
        auto* button = new QToolButton(parent);
        button->setObjectName(name);
        button->setToolTip(tip);
        // A screen reader says what the arrow means, not just "button".
        button->setAccessibleName(
            QCoreApplication::translate("tessaly::DataControlBar", "%1 section").arg(tip));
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
{
    setObjectName(QStringLiteral("datMain"));

    QToolButton* first = recordButton(this, QStringLiteral("cmdFirst"), tr("First"));
    first->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    QToolButton* previous = recordButton(this, QStringLiteral("cmdPrevious"), tr("Previous"));
    previous->setArrowType(Qt::LeftArrow);
    QToolButton* next = recordButton(this, QStringLiteral("cmdNext"), tr("Next"));
    next->setArrowType(Qt::RightArrow);
    QToolButton* last = recordButton(this, QStringLiteral("cmdLast"), tr("Last"));
    last->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));

    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("lblCaption"));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);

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

} // namespace tessaly
