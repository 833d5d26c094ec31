#include "reading/pagecomposer.h"

#include "book/recordset.h"

namespace tessaly {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString pageText(const QVariant& page)
{
    return page.isValid() ? QString::number(page.toLongLong()) : QString();
}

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

ComposedPage composePage(Recordset& rs, int sectionsPerPage, bool queryActive)
{
    ComposedPage page;
    const Bookmark first = rs.bookmark();
    page.firstPage = pageText(rs.field(QStringLiteral("page")));
    const QString roman = rs.current().roman.value_or(QString());
    QString text;
    for (int i = 1; i <= sectionsPerPage; ++i) {
        text += rs.current().body.value_or(QString()) + kCrLf + kCrLf;
        rs.moveNext();
        if (rs.eof()) {
            rs.movePrevious();
            break;
        }
    }
    page.text = text.size() > kPageTextLimit ? truncatedPageText(text) : text;
    page.lastPage = pageText(rs.field(QStringLiteral("page")));
    rs.setBookmark(first);
    page.caption = pageCaption(roman, page.firstPage, page.lastPage, queryActive);
    return page;
}

} // namespace tessaly
