#include "view/datacontrolbar.h"

#include "book/datacontrol.h"
#include "platform/twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

namespace tessaly {

namespace {

enum class Move { First, Previous, Next, Last };

bool hasRows(DataControl& control)
{
    if (!control.isOpen())
        return false;
    Recordset& rs = control.recordset();
    return !(rs.bof() && rs.eof());
}

// Whether the current row is already the first (or last) one. Looked at with the recordset
// quiet, so nobody sees the probe, and the row is put back before anything else happens.
bool atEnd(Recordset& rs, Move towards)
{
    if (rs.bof() || rs.eof())
        return false;
    const QSignalBlocker quiet(rs);
    const Bookmark here = rs.bookmark();
    if (towards == Move::Next || towards == Move::Last)
        rs.moveLast();
    else
        rs.moveFirst();
    const bool same = rs.bookmark() == here;
    rs.setBookmark(here);
    return same;
}

void moveRecord(DataControl& control, Move how)
{
    if (!hasRows(control))
        return;
    Recordset& rs = control.recordset();
    // Like the record buttons of a data control, they stop on the first and the last row
    // instead of leaving the recordset before the first or after the last row; a button whose
    // row is already the current one changes nothing.
    if (atEnd(rs, how))
        return;
    switch (how) {
    case Move::First:
        rs.moveFirst();
        break;
    case Move::Previous:
        rs.movePrevious();
        break;
    case Move::Next:
        rs.moveNext();
        break;
    case Move::Last:
        rs.moveLast();
        break;
    }
}

QToolButton* recordButton(QWidget* parent, const QString& name, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::TabFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(twipsToPixelsX(255));
    button->setIconSize(QSize(twipsToPixelsX(150), twipsToPixelsY(150)));
    return button;
}

} // namespace

DataControlBar::DataControlBar(DataControl& control, const QString& caption, QWidget* parent)
    : QWidget(parent)
    , m_control(control)
{
    setObjectName(QStringLiteral("datMain"));

    m_first = recordButton(this, QStringLiteral("cmdFirst"), QStringLiteral("First"));
    m_first->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    m_previous = recordButton(this, QStringLiteral("cmdPrevious"), QStringLiteral("Previous"));
    m_previous->setArrowType(Qt::LeftArrow);
    m_next = recordButton(this, QStringLiteral("cmdNext"), QStringLiteral("Next"));
    m_next->setArrowType(Qt::RightArrow);
    m_last = recordButton(this, QStringLiteral("cmdLast"), QStringLiteral("Last"));
    m_last->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));

    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFrameShape(QFrame::Panel);
    m_caption->setFrameShadow(QFrame::Sunken);
    m_caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_first);
    row->addWidget(m_previous);
    row->addWidget(m_caption, 1);
    row->addWidget(m_next);
    row->addWidget(m_last);

    connect(m_first, &QToolButton::clicked, this, [this] { moveRecord(m_control, Move::First); });
    connect(m_previous, &QToolButton::clicked, this, [this] { moveRecord(m_control, Move::Previous); });
    connect(m_next, &QToolButton::clicked, this, [this] { moveRecord(m_control, Move::Next); });
    connect(m_last, &QToolButton::clicked, this, [this] { moveRecord(m_control, Move::Last); });
}

} // namespace tessaly
