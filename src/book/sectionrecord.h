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

} // namespace tessaly
