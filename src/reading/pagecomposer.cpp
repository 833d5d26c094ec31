#include "reading/pagecomposer.h"

#include "book/recordset.h"

#include <algorithm>

namespace tessaly {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

QString truncatedPageText(const QString& text)
{
    return text.left(kPageTextLimit) + kCrLf + kCrLf + QStringLiteral("-----------------") + kCrLf
        + QStringLiteral("WARNING: You requested more than 32,000 characters, which is more than "
                         "can be displayed. This output has been truncated to 31500 characters.");
}

QString pageCaption(const QString& roman, const QString& firstPage, const QString& lastPage,
    bool queryActive)
{
    const QString label = roman.isEmpty() ? QString() : QStringLiteral(" - Section: ") + roman;
    if (firstPage == lastPage || queryActive)
        return QStringLiteral("Tessaly") + label + QStringLiteral("  p.") + firstPage;
    return QStringLiteral("Tessaly") + label + QStringLiteral("  pp.") + firstPage
        + QStringLiteral("-") + lastPage;
}

ComposedPage composePage(const Recordset& rs, int sectionsPerPage, bool queryActive)
{
    ComposedPage page;
    const qint64 first = rs.position().value_or(0);
    const qint64 end = std::min(first + std::max(sectionsPerPage, 0), rs.recordCount());
    QString text;
    for (qint64 at = first; at < end; ++at)
        text += rs.rowAt(at).body.value_or(QString()) + kCrLf + kCrLf;
    page.text = text.size() > kPageTextLimit ? truncatedPageText(text) : text;
    const SectionRecord& head = rs.rowAt(first);
    page.firstPage = QString::number(head.page);
    // The row after the page's last section tells where the page ends; the last row at the end.
    page.lastPage = QString::number(rs.rowAt(std::min(end, rs.recordCount() - 1)).page);
    page.caption = pageCaption(head.roman.value_or(QString()), page.firstPage, page.lastPage, queryActive);
    return page;
}

} // namespace tessaly
