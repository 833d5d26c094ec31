#include "book/foldedcolumn.h"

#include "book/likepattern.h"

#include <algorithm>

namespace tessaly {

void FoldedColumn::assign(const std::vector<std::optional<QString>>& values, MatchMode mode)
{
    m_mode = mode;
    m_buffer.clear();
    m_start.assign(1, 0);
    m_null.clear();
    m_start.reserve(values.size() + 1);
    m_null.reserve(values.size());
    for (const auto& value : values) {
        if (value)
            m_buffer += foldForMatch(*value, m_mode);
        m_buffer.push_back('\0');
        m_start.push_back(m_buffer.size());
        m_null.push_back(value ? 0 : 1);
    }
}

void FoldedColumn::replace(std::size_t row, const std::optional<QString>& value)
{
    const std::string folded = value ? foldForMatch(*value, m_mode) : std::string();
    const std::size_t oldLength = end(row) - begin(row);
    m_buffer.replace(begin(row), oldLength, folded);
    const auto delta
        = static_cast<std::ptrdiff_t>(folded.size()) - static_cast<std::ptrdiff_t>(oldLength);
    for (std::size_t r = row + 1; r < m_start.size(); ++r)
        m_start[r] = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(m_start[r]) + delta);
    m_null[row] = value ? 0 : 1;
}

std::size_t FoldedColumn::rowAt(std::size_t offset) const
{
    const auto it = std::upper_bound(m_start.begin(), m_start.end(), offset);
    return static_cast<std::size_t>(it - m_start.begin()) - 1;
}

} // namespace tessaly
