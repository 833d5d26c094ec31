#pragma once

#include "formats/sectionrecord.h"
#include "reading/pagecomposer.h"

#include <vector>

namespace tessaly {

// The section text that characters of the page cover, one span per section they reach into, in
// page order: the blank lines between sections and the cut's warning are left out.
std::vector<SectionSpan> sectionSpansIn(const ComposedPage& page, int start, int length);

} // namespace tessaly
