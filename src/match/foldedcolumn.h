#pragma once

#include "formats/sectionrows.h"
#include "match/textfold.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tessaly {

// One text field of every row in the form finds compare in (foldForMatch in one mode), laid
// out as a TextColumn: one UTF-8 buffer, each row's text followed by a NUL.
class FoldedColumn {
public:
    void assign(const TextColumn& source, MatchMode mode = MatchMode::Exact);
    // The row's new text as stored (UTF-8); it is folded here.
    void replace(std::size_t row, std::optional<std::string_view> utf8);

    bool isNull(std::size_t row) const { return m_text.isNull(row); }
    std::string_view text(std::size_t row) const { return m_text.utf8(row); }
    std::size_t begin(std::size_t row) const { return m_text.begin(row); }
    std::size_t end(std::size_t row) const { return m_text.end(row); }
    std::size_t rowAt(std::size_t offset) const { return m_text.rowAt(offset); }

    const char* data() const { return m_text.data(); }
    std::size_t size() const { return m_text.size(); }

private:
    TextColumn m_text;
    MatchMode m_mode = MatchMode::Exact;
};

} // namespace tessaly
