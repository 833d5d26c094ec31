#include "reading/textcut.h"

namespace tessaly {

QString leftWhole(const QString& text, qsizetype length)
{
    length = qBound<qsizetype>(0, length, text.size());
    if (length > 0 && length < text.size() && text.at(length - 1).isHighSurrogate())
        ++length;
    return text.left(length);
}

} // namespace tessaly
