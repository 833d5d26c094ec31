#pragma once

#include "formats/sectionrecord.h"
#include "settings/displaysettings.h"

#include <QString>
#include <optional>

namespace tessaly {

inline constexpr int kBookmarksUsed = 9; // slots 0..8; slot 9 is stored but never filled

enum class AddBookmarkResult { Added, EmptyDescription, Full };

// Fills the lowest free slot (description of length 0) from row; a description of blanks only
// is refused like an empty one, since it could never be listed.
AddBookmarkResult addBookmark(
    BookmarkTable& table, const QString& description, const SectionRecord& row);

// The ID of a slot read as a number; a text that is not a number reads as 0.
double bookmarkIdValue(const QString& idText);
// Slots the edit dialog lists: those whose ID reads as a number greater than 0.
bool bookmarkEditable(const BookmarkTable& table, int slot);
// The section a menu jump goes to; nullopt when the slot holds no usable ID.
std::optional<qint64> bookmarkJumpId(const BookmarkTable& table, int slot);

// What the section label of a bookmark shows: the trimmed heading label, a single space for Null.
QString bookmarkSectionText(const SectionRecord& row);

void clearBookmarkSlot(BookmarkTable& table, int slot);

} // namespace tessaly
