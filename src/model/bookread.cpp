#include "model/bookread.h"

#include "formats/booksource.h"
#include "model/bookdata.h"
#include "notestore/notestore.h"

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
