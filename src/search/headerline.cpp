#include "search/headerline.h"

namespace tessaly {

QString headerLine(const SectionRecord& row)
{
    const QString body = row.body.value_or(QString()).trimmed();
    qsizetype length = qMin<qsizetype>(kHeaderTextLength, body.size());
    // Never split a surrogate pair: the line would end in half a character.
    if (length > 0 && length < body.size() && body.at(length - 1).isHighSurrogate())
        ++length;
    return QStringLiteral(" Page: ") + QString::number(row.page) + QStringLiteral("  ")
        + body.left(length) + QStringLiteral("...");
}

} // namespace tessaly
