#pragma once

#include "formats/sectionrows.h"

#include <QString>

namespace tessaly {

// What the note store files a SQLite book under: a BLAKE2b hash of its text as the rows hold it
// (ID, page, roman and body of every row, in reading order), which notes never change. So the key
// follows the book when it is moved, copied or renamed, tells two different books apart, and
// stays the same while the reader writes notes into the file.
QString bookTextKey(const SectionRows& rows);

} // namespace tessaly
