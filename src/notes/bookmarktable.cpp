#include "notes/bookmarktable.h"

namespace tessaly {

AddBookmarkResult addBookmark(
    BookmarkTable& table, const QString& description, const SectionRecord& row)
{
    const QString text = description.trimmed();
    if (text.isEmpty())
        return AddBookmarkResult::EmptyDescription;
    int slot = -1;
    for (int s = 0; s < kBookmarksUsed; ++s) {
        if (table.text[s].isEmpty()) {
            slot = s;
            break;
        }
    }
    if (slot < 0)
        return AddBookmarkResult::Full;
    table.text[slot] = text;
    table.page[slot] = QString::number(row.page);
    table.section[slot] = bookmarkSectionText(row);
    table.id[slot] = QString::number(row.id);
    return AddBookmarkResult::Added;
}

double bookmarkIdValue(const QString& idText)
{
    bool ok = false;
    const double v = idText.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

bool bookmarkEditable(const BookmarkTable& table, int slot)
{
    return bookmarkIdValue(table.id[slot]) > 0;
}

std::optional<qint64> bookmarkJumpId(const BookmarkTable& table, int slot)
{
    bool ok = false;
    const qint64 id = table.id[slot].trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

QString bookmarkSectionText(const SectionRecord& row)
{
    return row.roman ? row.roman->trimmed() : QStringLiteral(" ");
}

void clearBookmarkSlot(BookmarkTable& table, int slot)
{
    table.text[slot].clear();
    table.page[slot].clear();
    table.section[slot].clear();
    table.id[slot] = QStringLiteral("-1");
}

} // namespace tessaly
