#pragma once

#include "book/booksource.h"

namespace tessaly {

// Reads a Jet / Access book (never writes it); notes go to the per-user note store.
// Throws BookError with a clear message.
std::unique_ptr<BookSource> openJetBook(const QString& path, BookFormat format);

// The Jet file alone, with its own notes and without the note store; writeNote refuses.
std::unique_ptr<BookSource> openJetFile(const QString& path, BookFormat format);

} // namespace tessaly
