#pragma once

#include "formats/booksource.h"

namespace tessaly {

// The Jet file alone, with its own notes and without the note store; writeNote refuses. Never
// written. Throws BookError with a clear message.
std::unique_ptr<BookSource> openJetFile(const QString& path, BookFormat format);

} // namespace tessaly
