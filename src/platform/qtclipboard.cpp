#include "platform/qtservices.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tessaly {

void QtClipboard::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString QtClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

} // namespace tessaly
