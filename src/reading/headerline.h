#pragma once

#include "formats/sectionrecord.h"

#include <QString>

namespace tessaly {

inline constexpr int kHeaderTextLength = 70;

// " Page: 7  Happy is the man that findeth wisdom...": the page, two blanks, the first 70
// characters of the trimmed body, and three dots whatever the length.
QString headerLine(const SectionRecord& row);

} // namespace tessaly
