#include "notes/noteplaceholder.h"

#include "view/textbox.h"

#include <QEvent>
#include <QTextCursor>
#include <QTextDocument>

namespace tessaly {

NotePlaceholder::NotePlaceholder(TextBox& pane)
    : QObject(&pane)
    , m_pane(pane)
{
    setObjectName(QStringLiteral("notePlaceholder"));
    m_pane.viewport()->setMouseTracking(true);
    m_pane.installEventFilter(this);
    m_pane.viewport()->installEventFilter(this);
    connect(m_pane.document(), &QTextDocument::contentsChange, this,
        &NotePlaceholder::onContentsChange);
    connect(m_pane.document(), &QTextDocument::contentsChanged, this,
        &NotePlaceholder::onContentsChanged);
}

bool NotePlaceholder::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusOut:
        if (watched == &m_pane)
            apply();
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
        apply();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void NotePlaceholder::apply()
{
    if (m_pane.isReadOnly() || !m_pane.text().isEmpty())
        return;
    m_pane.setText(QStringLiteral(" "));
    m_pane.document()->setModified(true);
    m_placed = true;
}

void NotePlaceholder::onContentsChange(int position, int removed, int added)
{
    if (!m_placed)
        return;
    m_placed = false;
    // An edit that took the space away (a new note shown, the space selected and typed over)
    // leaves nothing to tidy; one that only added text left it before or after that text.
    if (removed == 0 && added > 0)
        m_strayAt = position == 0 ? added : 0;
}

void NotePlaceholder::onContentsChanged()
{
    const int at = m_strayAt;
    m_strayAt = -1;
    if (at < 0 || m_pane.document()->characterAt(at) != QLatin1Char(' '))
        return;
    QTextCursor cursor(m_pane.document());
    cursor.joinPreviousEditBlock(); // one undo takes back the typing and this
    cursor.setPosition(at);
    cursor.deleteChar();
    cursor.endEditBlock();
}

} // namespace tessaly
