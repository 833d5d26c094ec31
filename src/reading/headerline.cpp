#include "reading/headerline.h"

#include "reading/textcut.h"

namespace tessaly {

QString headerLine(const SectionRecord& row)
{
    return QStringLiteral(" Page: ") + QString::number(row.page) + QStringLiteral("  ")
        + leftWhole(row.body.value_or(QString()).trimmed(), kHeaderTextLength)
        + QStringLiteral("...");
}

} // namespace tessaly
