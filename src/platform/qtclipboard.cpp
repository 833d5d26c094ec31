#include "platform/qtservices.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tessaly {

void QtClipboard::setText(const QString& text)
{
#ifdef Q_OS_WIN
    QGuiApplication::clipboard()->setText(text);
#else
    // The text boxes hold CR LF, which the files keep; what is pasted elsewhere ends its lines
    // as this desktop's programs do, or a CR would show at the end of every line.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QGuiApplication::clipboard()->setText(lines);
#endif
}

QString QtClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

} // namespace tessaly
