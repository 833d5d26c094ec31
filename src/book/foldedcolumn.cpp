#include "book/foldedcolumn.h"

#include "book/likepattern.h"

#include <algorithm>
#include <future>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tessaly {

namespace {

    // One stretch of rows folded on its own: its text, each row's start from its own beginning,
    // and its Null flags.
    struct FoldedPart {
        std::string text;
        std::vector<std::uint32_t> starts;
        std::vector<std::uint8_t> nulls;
    };

    FoldedPart foldRows(const TextColumn& source, std::size_t from, std::size_t to, MatchMode mode)
    {
        FoldedPart part;
        part.text.reserve(source.begin(to) - source.begin(from) + (to - from));
        part.starts.reserve(to - from);
        part.nulls.reserve(to - from);
        for (std::size_t row = from; row < to; ++row) {
            const bool null = source.isNull(row);
            if (!null)
                appendFoldedUtf8(part.text, source.utf8(row), mode);
            part.text.push_back('\0');
            part.starts.push_back(std::uint32_t(std::min<std::size_t>(
                part.text.size(), std::numeric_limits<std::uint32_t>::max())));
            part.nulls.push_back(null ? 1 : 0);
        }
        return part;
    }

    // Below this a column is folded in one piece: a thread costs more than it saves.
    constexpr std::size_t kBytesPerPart = 1 << 20;
    constexpr unsigned kMostParts = 4;

} // namespace

void FoldedColumn::assign(const TextColumn& source, MatchMode mode)
{
    m_mode = mode;
    const std::size_t rows = source.rowCount();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t parts = std::max<std::size_t>(
        1, std::min<std::size_t>({ source.size() / kBytesPerPart, cores, kMostParts, rows }));
    // Stretches of about equal text, cut between rows; the first is folded on this thread.
    std::vector<std::size_t> cuts { 0 };
    for (std::size_t p = 1; p < parts; ++p)
        cuts.push_back(std::max(cuts.back(), source.rowAt(source.size() * p / parts)));
    cuts.push_back(rows);
    std::vector<std::future<FoldedPart>> later;
    for (std::size_t p = 1; p < parts; ++p)
        later.push_back(std::async(
            std::launch::async, &foldRows, std::cref(source), cuts[p], cuts[p + 1], mode));
    std::vector<FoldedPart> done;
    done.push_back(foldRows(source, cuts[0], cuts[1], mode));
    for (std::future<FoldedPart>& f : later)
        done.push_back(f.get());

    std::size_t total = 0;
    for (const FoldedPart& part : done)
        total += part.text.size();
    if (total > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a text field of the book is larger than 4 GiB in all");
    std::string text = std::move(done.front().text);
    std::vector<std::uint32_t> starts { 0 };
    starts.reserve(rows + 1);
    starts.insert(starts.end(), done.front().starts.begin(), done.front().starts.end());
    std::vector<std::uint8_t> nulls = std::move(done.front().nulls);
    text.reserve(total);
    nulls.reserve(rows);
    for (std::size_t p = 1; p < done.size(); ++p) {
        const auto base = std::uint32_t(text.size());
        text += done[p].text;
        for (const std::uint32_t start : done[p].starts)
            starts.push_back(base + start);
        nulls.insert(nulls.end(), done[p].nulls.begin(), done[p].nulls.end());
    }
    std::optional<TextColumn> column
        = TextColumn::adopt(std::move(text), std::move(starts), std::move(nulls));
    if (!column)
        throw std::logic_error("the folded parts of a column do not fit together");
    m_text = std::move(*column);
}

void FoldedColumn::replace(std::size_t row, std::optional<std::string_view> utf8)
{
    if (utf8)
        m_text.replace(row, std::string_view(foldForMatch(*utf8, m_mode)));
    else
        m_text.replace(row, std::nullopt);
}

} // namespace tessaly
