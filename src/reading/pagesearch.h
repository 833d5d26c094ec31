#pragma once

#include <QtGlobal>
#include <optional>

namespace tessaly {

class Recordset;

// How many page numbers after a requested one a page search goes on to.
inline constexpr int kPageSearchReach = 10;

// Moves to the first section of page `page` or, when no section begins there, of the first of
// the following kPageSearchReach pages that one does, and gives the page it landed on. Nothing
// moves when none of them has a section.
std::optional<qint64> searchPage(Recordset& rs, qint64 page);

} // namespace tessaly
