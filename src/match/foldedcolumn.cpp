#include "match/foldedcolumn.h"

#include "match/likepattern.h"

namespace tessaly {

void FoldedColumn::assign(const TextColumn& source, MatchMode mode)
{
    m_mode = mode;
    m_text.clear();
    m_text.reserve(source.rowCount(), source.size());
    for (std::size_t row = 0; row < source.rowCount(); ++row) {
        if (source.isNull(row)) {
            m_text.append(std::nullopt);
            continue;
        }
        m_text.appendWritten([&](std::string& buffer) {
            appendFoldedUtf8(buffer, source.utf8(row), mode);
            return true;
        });
    }
}

void FoldedColumn::replace(std::size_t row, std::optional<std::string_view> utf8)
{
    if (utf8)
        m_text.replace(row, std::string_view(foldForMatch(*utf8, m_mode)));
    else
        m_text.replace(row, std::nullopt);
}

} // namespace tessaly
