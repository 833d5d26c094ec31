#pragma once

#include <QString>
#include <optional>

namespace tessaly {

enum class Field { ID, Page, Roman, Body, Note };

// One row of tblMain. Null and empty text are told apart; only note is ever written.
struct SectionRecord {
    qint64 id = 0;
    qint64 page = 0;
    std::optional<QString> roman;
    std::optional<QString> body;
    std::optional<QString> note;
};

// Characters of one section's own text (its body): a find hit, a sentence read aloud, a mark.
struct SectionSpan {
    qint64 section = 0;
    int start = 0;
    int length = 0;
    bool operator==(const SectionSpan&) const = default;
};

} // namespace tessaly
