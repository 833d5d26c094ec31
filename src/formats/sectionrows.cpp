#include "formats/sectionrows.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace tessaly {

namespace {

    // Calls use(bytes) with the text as UTF-8, or with nullopt for Null.
    template <typename Use> void withUtf8(const std::optional<QString>& text, Use use)
    {
        if (!text) {
            use(std::nullopt);
            return;
        }
        const QByteArray utf8 = text->toUtf8();
        use(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    }

    bool validParts(std::string_view text, const std::vector<std::uint32_t>& starts,
        const std::vector<std::uint8_t>& nulls)
    {
        if (starts.size() != nulls.size() + 1 || starts.front() != 0
            || starts.back() != text.size())
            return false;
        for (std::size_t row = 0; row < nulls.size(); ++row) {
            const std::uint32_t next = starts[row + 1];
            if (next <= starts[row] || next > text.size() || text[next - 1] != '\0'
                || nulls[row] > 1 || (nulls[row] == 1 && next - starts[row] != 1))
                return false;
        }
        return true;
    }

} // namespace

TextColumn::TextColumn(const TextColumn& other)
    : m_buffer(other.m_buffer)
    , m_keep(other.m_keep)
    , m_start(other.m_start)
    , m_null(other.m_null)
{
    m_text = m_keep ? other.m_text : std::string_view(m_buffer);
}

TextColumn::TextColumn(TextColumn&& other) noexcept
    : m_buffer(std::move(other.m_buffer))
    , m_keep(std::move(other.m_keep))
    , m_start(std::move(other.m_start))
    , m_null(std::move(other.m_null))
{
    // A short buffer lives inside the string: the view is made anew, never moved.
    m_text = m_keep ? other.m_text : std::string_view(m_buffer);
    other.clear();
}

TextColumn& TextColumn::operator=(const TextColumn& other)
{
    if (this != &other)
        *this = TextColumn(other);
    return *this;
}

TextColumn& TextColumn::operator=(TextColumn&& other) noexcept
{
    if (this == &other)
        return *this;
    m_buffer = std::move(other.m_buffer);
    m_keep = std::move(other.m_keep);
    m_start = std::move(other.m_start);
    m_null = std::move(other.m_null);
    m_text = m_keep ? other.m_text : std::string_view(m_buffer);
    other.clear();
    return *this;
}

void TextColumn::own()
{
    if (!m_keep)
        return;
    m_buffer.assign(m_text);
    m_keep.reset();
    readBuffer();
}

void TextColumn::reserve(std::size_t rows, std::size_t bytes)
{
    own();
    m_buffer.reserve(bytes + rows);
    readBuffer();
    m_start.reserve(rows + 1);
    m_null.reserve(rows);
}

void TextColumn::append(std::optional<std::string_view> utf8)
{
    own();
    if (m_buffer.size() + (utf8 ? utf8->size() : 0) + 1 > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a text field of the book is larger than 4 GiB in all");
    if (utf8)
        m_buffer.append(*utf8);
    m_buffer.push_back('\0');
    readBuffer();
    m_start.push_back(std::uint32_t(m_buffer.size()));
    m_null.push_back(utf8 ? 0 : 1);
}

void TextColumn::finishAppend(std::size_t at, bool present)
{
    if (m_buffer.size() + 1 > std::numeric_limits<std::uint32_t>::max()) {
        m_buffer.resize(at);
        readBuffer();
        throw std::length_error("a text field of the book is larger than 4 GiB in all");
    }
    if (!present)
        m_buffer.resize(at);
    m_buffer.push_back('\0');
    readBuffer();
    m_start.push_back(std::uint32_t(m_buffer.size()));
    m_null.push_back(present ? 0 : 1);
}

void TextColumn::removeLast()
{
    own();
    m_null.pop_back();
    m_start.pop_back();
    m_buffer.resize(m_start.back());
    readBuffer();
}

std::optional<TextColumn> TextColumn::adopt(
    std::string buffer, std::vector<std::uint32_t> starts, std::vector<std::uint8_t> nulls)
{
    if (!validParts(buffer, starts, nulls))
        return std::nullopt;
    TextColumn column;
    column.m_buffer = std::move(buffer);
    column.readBuffer();
    column.m_start = std::move(starts);
    column.m_null = std::move(nulls);
    return column;
}

std::optional<TextColumn> TextColumn::adopt(std::string_view text, std::shared_ptr<const void> keep,
    std::vector<std::uint32_t> starts, std::vector<std::uint8_t> nulls)
{
    if (!keep)
        return adopt(std::string(text), std::move(starts), std::move(nulls));
    if (!validParts(text, starts, nulls))
        return std::nullopt;
    TextColumn column;
    column.m_keep = std::move(keep);
    column.m_text = text;
    column.m_start = std::move(starts);
    column.m_null = std::move(nulls);
    return column;
}

void TextColumn::appendText(const std::optional<QString>& text)
{
    withUtf8(text, [this](std::optional<std::string_view> utf8) { append(utf8); });
}

void TextColumn::replace(std::size_t row, std::optional<std::string_view> utf8)
{
    own();
    const std::string_view value = utf8.value_or(std::string_view());
    const std::size_t oldLength = end(row) - begin(row);
    // Checked before anything changes, so that a refused note leaves the column whole.
    if (m_buffer.size() - oldLength + value.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a text field of the book is larger than 4 GiB in all");
    m_buffer.replace(begin(row), oldLength, value.data(), value.size());
    readBuffer();
    const auto delta
        = static_cast<std::ptrdiff_t>(value.size()) - static_cast<std::ptrdiff_t>(oldLength);
    for (std::size_t r = row + 1; r < m_start.size(); ++r)
        m_start[r] = std::uint32_t(std::ptrdiff_t(m_start[r]) + delta);
    m_null[row] = utf8 ? 0 : 1;
}

void TextColumn::replaceText(std::size_t row, const std::optional<QString>& text)
{
    withUtf8(text, [this, row](std::optional<std::string_view> utf8) { replace(row, utf8); });
}

void TextColumn::clear()
{
    m_keep.reset();
    m_buffer.clear();
    readBuffer();
    m_start.assign(1, 0);
    m_null.clear();
}

std::optional<QString> TextColumn::text(std::size_t row) const
{
    if (isNull(row))
        return std::nullopt;
    const std::string_view bytes = utf8(row);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

std::size_t TextColumn::rowAt(std::size_t offset) const
{
    const auto it = std::upper_bound(m_start.begin(), m_start.end(), offset);
    return static_cast<std::size_t>(it - m_start.begin()) - 1;
}

SectionRows SectionRows::fromRecords(const std::vector<SectionRecord>& records)
{
    SectionRows rows;
    for (const SectionRecord& row : records)
        rows.append(row);
    return rows;
}

void SectionRows::reserve(std::size_t rows, std::size_t textBytes)
{
    m_id.reserve(rows);
    m_page.reserve(rows);
    m_roman.reserve(rows, 0);
    m_body.reserve(rows, textBytes);
    m_note.reserve(rows, 0);
}

void SectionRows::append(const SectionRecord& row)
{
    m_id.push_back(row.id);
    m_page.push_back(row.page);
    m_roman.appendText(row.roman);
    m_body.appendText(row.body);
    m_note.appendText(row.note);
}

void SectionRows::append(qint64 id, qint64 page, std::optional<std::string_view> roman,
    std::optional<std::string_view> body, std::optional<std::string_view> note)
{
    m_id.push_back(id);
    m_page.push_back(page);
    m_roman.append(roman);
    m_body.append(body);
    m_note.append(note);
}

std::optional<SectionRows> SectionRows::adopt(std::vector<qint64> ids, std::vector<qint64> pages,
    TextColumn roman, TextColumn body, TextColumn note)
{
    const std::size_t rows = ids.size();
    if (pages.size() != rows || roman.rowCount() != rows || body.rowCount() != rows
        || note.rowCount() != rows)
        return std::nullopt;
    SectionRows adopted;
    adopted.m_id = std::move(ids);
    adopted.m_page = std::move(pages);
    adopted.m_roman = std::move(roman);
    adopted.m_body = std::move(body);
    adopted.m_note = std::move(note);
    return adopted;
}

const TextColumn& SectionRows::column(Field field) const
{
    switch (field) {
    case Field::Roman:
        return m_roman;
    case Field::Note:
        return m_note;
    case Field::Body:
    case Field::ID:
    case Field::Page:
        break;
    }
    Q_ASSERT(field == Field::Body);
    return m_body;
}

std::optional<QString> SectionRows::text(std::size_t row, Field field) const
{
    if (field == Field::ID)
        return QString::number(m_id[row]);
    if (field == Field::Page)
        return QString::number(m_page[row]);
    return column(field).text(row);
}

SectionRecord SectionRows::record(std::size_t row) const
{
    return SectionRecord { m_id[row], m_page[row], m_roman.text(row), m_body.text(row),
        m_note.text(row) };
}

std::vector<SectionRecord> SectionRows::records() const
{
    std::vector<SectionRecord> all;
    all.reserve(size());
    for (std::size_t row = 0; row < size(); ++row)
        all.push_back(record(row));
    return all;
}

void SectionRows::setNote(std::size_t row, const std::optional<QString>& note)
{
    m_note.replaceText(row, note);
}

bool SectionRows::isSortedById() const
{
    return std::is_sorted(m_id.begin(), m_id.end());
}

void SectionRows::sortById()
{
    if (isSortedById())
        return;
    std::vector<std::size_t> order(size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
        [this](std::size_t a, std::size_t b) { return m_id[a] < m_id[b]; });
    SectionRows sorted;
    sorted.reserve(size(), m_body.size());
    for (const std::size_t r : order)
        sorted.append(m_id[r], m_page[r], m_roman.optionalUtf8(r), m_body.optionalUtf8(r),
            m_note.optionalUtf8(r));
    *this = std::move(sorted);
}

} // namespace tessaly
