#include "reading/headerline.h"

#include "reading/textcut.h"

#include <QCoreApplication>

namespace tessaly {

QString headerLine(const SectionRecord& row)
{
    return QCoreApplication::translate("tessaly::HeaderLine", " Page: %1  %2...")
        .arg(QString::number(row.page),
            leftWhole(row.body.value_or(QString()).trimmed(), kHeaderTextLength));
}

} // namespace tessaly
