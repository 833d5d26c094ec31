#include "book/foldedcolumn.h"

#include "book/likepattern.h"

namespace tessaly {

namespace {

    std::string foldUtf8(std::string_view utf8, MatchMode mode)
    {
        return foldForMatch(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), mode);
    }

} // namespace

void FoldedColumn::assign(const TextColumn& source, MatchMode mode)
{
    m_mode = mode;
    m_text.clear();
    m_text.reserve(source.rowCount(), source.size());
    for (std::size_t row = 0; row < source.rowCount(); ++row) {
        if (source.isNull(row))
            m_text.append(std::nullopt);
        else
            m_text.append(std::string_view(foldUtf8(source.utf8(row), mode)));
    }
}

void FoldedColumn::assign(const std::vector<std::optional<QString>>& values, MatchMode mode)
{
    m_mode = mode;
    m_text.clear();
    for (const auto& value : values) {
        if (value)
            m_text.append(std::string_view(foldForMatch(*value, mode)));
        else
            m_text.append(std::nullopt);
    }
}

void FoldedColumn::replace(std::size_t row, std::optional<std::string_view> utf8)
{
    if (utf8)
        m_text.replace(row, std::string_view(foldUtf8(*utf8, m_mode)));
    else
        m_text.replace(row, std::nullopt);
}

} // namespace tessaly
