#pragma once

#include "base/backgroundvalue.h"

#include <QString>
#include <memory>

namespace tessaly {

class BookData;

// A book read on a thread of its own, its notes and the reader's note store with it, so that a
// start builds its window (and Qt loads) meanwhile. It is begun once the book is locked: no other
// copy of the program can change the file while it is read.
class BookRead {
public:
    // A start that ends early still waits for the reading (on destruction): it uses the path
    // and the store.
    explicit BookRead(const QString& path);
    BookRead(const BookRead&) = delete;
    BookRead& operator=(const BookRead&) = delete;

    const QString& path() const { return m_path; }
    // Waits for the reading to end, leaving it to be taken.
    void wait() const { m_book.wait(); }
    // Waits for the reading; throws what opening the book threw (BookError and the like).
    std::shared_ptr<BookData> take();

private:
    QString m_path;
    BackgroundValue<std::shared_ptr<BookData>> m_book;
};

} // namespace tessaly
