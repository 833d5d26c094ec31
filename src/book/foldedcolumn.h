#pragma once

#include "book/sectionrecord.h"
#include "book/textfold.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// One text field of every row, case-folded (UTF-8), in one buffer in row order. Each row's text
// is followed by a NUL, so a literal without NUL never runs from one row into the next.
class FoldedColumn {
public:
    void assign(
        const std::vector<std::optional<QString>>& values, MatchMode mode = MatchMode::Exact);
    void replace(std::size_t row, const std::optional<QString>& value);

    bool isNull(std::size_t row) const { return m_null[row] != 0; }
    std::string_view text(std::size_t row) const
    {
        return std::string_view(m_buffer).substr(m_start[row], m_start[row + 1] - 1 - m_start[row]);
    }
    std::size_t begin(std::size_t row) const { return m_start[row]; }
    std::size_t end(std::size_t row) const { return m_start[row + 1] - 1; }
    // The row whose text (or separator) holds the byte at offset.
    std::size_t rowAt(std::size_t offset) const;

    const char* data() const { return m_buffer.data(); }
    std::size_t size() const { return m_buffer.size(); }

private:
    std::string m_buffer;
    std::vector<std::size_t> m_start { 0 }; // each row's start, then the buffer's end
    std::vector<std::uint8_t> m_null;
    MatchMode m_mode = MatchMode::Exact;
};

} // namespace tessaly
