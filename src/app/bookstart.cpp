#include "app/bookstart.h"

#include "formats/bookfile.h"
#include "formats/booksource.h"

namespace tessaly {

BookStart BookStart::begin(const QString& programDir)
{
    BookStart start;
    start.path = locateDatabase(programDir);
    if (start.path.isEmpty())
        return start;
    start.lock = std::make_unique<InstanceLock>(start.path);
    start.locked = start.lock->acquire();
    if (start.locked == InstanceLock::Outcome::HeldElsewhere
        || start.locked == InstanceLock::Outcome::NoAnswer)
        return start;
    try {
        start.storeSetAside = NoteStore().setAsideIfDamaged();
    } catch (const BookError&) {
        start.storeStuck = true;
        return start;
    }
    start.read = std::make_unique<BookRead>(start.path);
    return start;
}

} // namespace tessaly
