#include "book/bookread.h"

#include "book/bookdata.h"
#include "book/booksource.h"

namespace tessaly {

BookRead::BookRead(const QString& path)
    : m_path(path)
    , m_book([path] { return std::make_shared<BookData>(openBook(path)); })
{
}

std::shared_ptr<BookData> BookRead::take()
{
    return m_book.get();
}

} // namespace tessaly
