#include "reading/pagecomposer.h"

#include "model/recordset.h"
#include "reading/textcut.h"

#include <QCoreApplication>
#include <algorithm>
#include <map>

namespace tessaly {

namespace {

    const QString kCrLf = QStringLiteral("\r\n");

} // namespace

QString truncatedPageText(const QString& text)
{
    // A character outside the BMP at the cut is kept whole: half of it would show as U+FFFD.
    return leftWhole(text, kPageTextLimit) + kCrLf + kCrLf + QStringLiteral("-----------------")
        + kCrLf
        + QCoreApplication::translate("tessaly::PageComposer",
            "WARNING: You requested more than 32,000 characters, which is more than "
            "can be displayed. This output has been truncated to 31500 characters.");
}

QString pagePlace(
    const QString& roman, const QString& firstPage, const QString& lastPage, bool queryActive)
{
    const QString pages = firstPage == lastPage || queryActive
        ? QCoreApplication::translate("tessaly::PageComposer", "p.%1").arg(firstPage)
        : QCoreApplication::translate("tessaly::PageComposer", "pp.%1-%2").arg(firstPage, lastPage);
    if (roman.isEmpty())
        return QCoreApplication::translate("tessaly::PageComposer", "Tessaly  %1").arg(pages);
    return QCoreApplication::translate("tessaly::PageComposer", "Section: %1  %2")
        .arg(roman, pages);
}

QString pageCaption(
    const QString& roman, const QString& firstPage, const QString& lastPage, bool queryActive)
{
    const QString place = pagePlace(roman, firstPage, lastPage, queryActive);
    return roman.isEmpty()
        ? place
        : QCoreApplication::translate("tessaly::PageComposer", "Tessaly - %1").arg(place);
}

ComposedPage composePage(const Recordset& rs, int sectionsPerPage, bool queryActive)
{
    return composePageAt(rs, rs.position().value_or(0), sectionsPerPage, queryActive);
}

std::vector<BookPage> bookPages(const Recordset& rs, qint64 from, qint64 to)
{
    std::vector<BookPage> pages;
    if (from > to)
        return pages;
    // Pages may go down in a book, so a page's rows need not stand together.
    std::map<qint64, std::vector<qint64>> rows;
    for (qint64 at = 0; at < rs.recordCount(); ++at) {
        const qint64 page = rs.pageAt(at);
        if (page >= from && page <= to)
            rows[page].push_back(at);
    }
    for (auto& [page, its] : rows)
        pages.push_back({ page, std::move(its) });
    return pages;
}

QString bookPageText(const Recordset& rs, const BookPage& page)
{
    QString text;
    for (const qint64 at : page.rows)
        text += rs.textAt(at, Field::Body).value_or(QString()) + kCrLf + kCrLf;
    return text;
}

ComposedPage composePageAt(const Recordset& rs, qint64 first, int sectionsPerPage, bool queryActive)
{
    ComposedPage page;
    const qint64 end = std::min(first + std::max(sectionsPerPage, 0), rs.recordCount());
    QString text;
    for (qint64 at = first; at < end; ++at) {
        const QString body = rs.textAt(at, Field::Body).value_or(QString());
        page.sections.push_back({ rs.idAt(at), int(text.size()), int(body.size()) });
        text += body + kCrLf + kCrLf;
    }
    const bool cut = text.size() > kPageTextLimit;
    page.bookTextLength = cut ? kPageTextLimit : int(text.size());
    page.text = cut ? truncatedPageText(text) : text;
    page.firstPage = QString::number(rs.pageAt(first));
    // The row after the page's last section tells where the page ends; the last row at the end.
    page.lastPage = QString::number(rs.pageAt(std::min(end, rs.recordCount() - 1)));
    page.caption = pageCaption(rs.textAt(first, Field::Roman).value_or(QString()), page.firstPage,
        page.lastPage, queryActive);
    return page;
}

std::optional<TextHit> pageRange(const ComposedPage& page, const SectionSpan& span)
{
    for (const PageSection& section : page.sections) {
        if (section.id != span.section)
            continue;
        const int start = section.start + span.start;
        const bool inside = span.start >= 0 && span.length >= 0
            && span.start + span.length <= section.length
            && start + span.length <= page.bookTextLength;
        return inside ? std::optional<TextHit>(TextHit { start, span.length }) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<SectionSpan> sectionSpanAt(const ComposedPage& page, int start, int length)
{
    if (start < 0 || length < 0 || start + length > page.bookTextLength)
        return std::nullopt;
    for (const PageSection& section : page.sections) {
        if (start >= section.start && start + length <= section.start + section.length)
            return SectionSpan { section.id, start - section.start, length };
    }
    return std::nullopt;
}

} // namespace tessaly
