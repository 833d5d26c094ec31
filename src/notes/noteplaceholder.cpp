#include "notes/noteplaceholder.h"

#include "view/textbox.h"

#include <QEvent>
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
}

} // namespace tessaly
