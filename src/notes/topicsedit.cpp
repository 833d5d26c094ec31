#include "notes/topicsedit.h"

#include "model/studytopics.h"
#include "notes/studyaccess.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QStringListModel>

namespace tessaly {

TopicsEdit::TopicsEdit(QWidget* parent)
    : QLineEdit(parent)
{
    m_offered = new QStringListModel(this);
    m_completer = new QCompleter(m_offered, this);
    m_completer->setObjectName(QStringLiteral("topicCompleter"));
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    // Not setCompleter: that would complete the whole line, not the name being typed.
    m_completer->setWidget(this);
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
        &TopicsEdit::complete);
    connect(this, &QLineEdit::textEdited, this, &TopicsEdit::offerCompletions);
}

void TopicsEdit::setKnownTopics(const QStringList& topics)
{
    m_known = topics;
}

void TopicsEdit::setTopics(const QStringList& topics)
{
    setText(topics.join(QStringLiteral(", ")));
}

QStringList TopicsEdit::topics() const
{
    return parseTopics(text());
}

QString TopicsEdit::wordBeingTyped() const
{
    const QString before = text().left(cursorPosition());
    return before.mid(before.lastIndexOf(QLatin1Char(',')) + 1).trimmed();
}

void TopicsEdit::offerCompletions()
{
    const QString word = wordBeingTyped();
    if (word.isEmpty()) {
        m_completer->popup()->hide();
        return;
    }
    // The other names on the line are not offered again.
    const QString all = text();
    const int caret = cursorPosition();
    const int start = int(all.left(caret).lastIndexOf(QLatin1Char(','))) + 1;
    int end = int(all.indexOf(QLatin1Char(','), caret));
    if (end < 0)
        end = int(all.size());
    const QStringList others = parseTopics(all.left(start) + QLatin1Char(',') + all.mid(end));
    QStringList offered;
    for (const QString& name : m_known) {
        if (!holdsTopic(others, name))
            offered << name;
    }
    m_offered->setStringList(offered);
    m_completer->setCompletionPrefix(word);
    if (m_completer->completionCount() == 0
        || (m_completer->completionCount() == 1
            && m_completer->currentCompletion().compare(word, Qt::CaseInsensitive) == 0)) {
        m_completer->popup()->hide();
        return;
    }
    m_completer->complete();
}

void TopicsEdit::complete(const QString& name)
{
    const QString all = text();
    const int caret = cursorPosition();
    const int start = int(all.left(caret).lastIndexOf(QLatin1Char(','))) + 1;
    int end = int(all.indexOf(QLatin1Char(','), caret));
    if (end < 0)
        end = int(all.size());
    const QString lead = start > 0 ? QStringLiteral(" ") : QString();
    const QString replaced = all.left(start) + lead + name;
    setText(replaced + all.mid(end));
    setCursorPosition(int(replaced.size()));
}

void TopicsEdit::keyPressEvent(QKeyEvent* event)
{
    // While the list of names is up, these keys are its own: Enter takes the name offered,
    // Escape closes it.
    if (m_completer->popup()->isVisible()) {
        switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            event->ignore();
            return;
        default:
            break;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TopicsEdit::focusInEvent(QFocusEvent* event)
{
    m_completer->setWidget(this);
    QLineEdit::focusInEvent(event);
}

} // namespace tessaly
