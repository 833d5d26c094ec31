#pragma once

#include "app/instancelock.h"
#include "model/bookread.h"
#include "notestore/notestore.h"

#include <QString>
#include <memory>
#include <optional>

namespace tessaly {

// The steps of a start that need no window system, so that the book is read while Qt loads and
// the window is built: find the book, take its lock, put a damaged note store aside, and begin
// reading. main() takes them before Qt is up; a start given none (the tests) takes them itself.
// Whatever the reader must be told is told later, by the start, in the reader's language.
struct BookStart {
    QString path; // empty when no book was found
    std::unique_ptr<InstanceLock> lock;
    InstanceLock::Outcome locked = InstanceLock::Outcome::Unlocked;
    std::optional<NoteStore::SetAside> storeSetAside;
    bool storeStuck = false; // damaged, and it could not be moved aside
    std::unique_ptr<BookRead> read; // begun when the book is held and its store can be read

    static BookStart begin(const QString& programDir);
};

} // namespace tessaly
