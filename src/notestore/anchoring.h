#pragma once

#include "formats/sectionrecord.h"
#include "notestore/studystore.h"

#include <QString>
#include <optional>

namespace tessaly {

// Where a stretch of a highlight lies in its section's text now. Where the text there is still
// its quote, as stored; else the quote found again in the section, the place nearest the old one
// first; else, for a quote long enough to tell, its first and last words found again around a
// change inside it. nullopt when it cannot be placed (the section is gone, `body` null, or its
// text no longer holds the quote): the highlight is kept, and listed as not placed.
std::optional<SectionSpan> placeSpan(const HighlightSpan& span, const QString* body);

} // namespace tessaly
