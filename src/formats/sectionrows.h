#pragma once

#include "formats/sectionrecord.h"

#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// One text field of every row in one UTF-8 buffer, in row order. Each row's text is followed by
// a NUL, so a literal without NUL never runs from one row into the next; a row's own text may
// hold NULs (its length comes from the starts).
class TextColumn {
public:
    TextColumn() = default;
    TextColumn(const TextColumn& other);
    TextColumn(TextColumn&& other) noexcept;
    TextColumn& operator=(const TextColumn& other);
    TextColumn& operator=(TextColumn&& other) noexcept;
    ~TextColumn() = default;

    void reserve(std::size_t rows, std::size_t bytes);
    void append(std::optional<std::string_view> utf8);
    void appendText(const std::optional<QString>& text);
    // Appends a row whose UTF-8 text write(std::string&) appends to the column's buffer; write
    // returns false for Null, having appended nothing.
    template <typename Write> void appendWritten(Write&& write)
    {
        own();
        const std::size_t at = m_buffer.size();
        const bool present = write(m_buffer);
        finishAppend(at, present);
    }
    void removeLast();
    void replace(std::size_t row, std::optional<std::string_view> utf8);
    void replaceText(std::size_t row, const std::optional<QString>& text);
    void clear();

    std::size_t rowCount() const { return m_null.size(); }
    bool isNull(std::size_t row) const { return m_null[row] != 0; }
    std::string_view utf8(std::size_t row) const
    {
        return m_text.substr(m_start[row], m_start[row + 1] - 1 - m_start[row]);
    }
    // The row's text as stored, nullopt for Null.
    std::optional<std::string_view> optionalUtf8(std::size_t row) const
    {
        return isNull(row) ? std::nullopt : std::optional<std::string_view>(utf8(row));
    }
    std::optional<QString> text(std::size_t row) const;
    std::size_t begin(std::size_t row) const { return m_start[row]; }
    std::size_t end(std::size_t row) const { return m_start[row + 1] - 1; }
    // The row whose text (or separator) holds the byte at offset.
    std::size_t rowAt(std::size_t offset) const;

    const char* data() const { return m_text.data(); }
    std::size_t size() const { return m_text.size(); }
    // The parts as a reader in another process hands them over: starts() has each row's start,
    // then the end of data(); nullFlags() is 1 for a Null row, else 0.
    const std::vector<std::uint32_t>& starts() const { return m_start; }
    const std::vector<std::uint8_t>& nullFlags() const { return m_null; }
    // A column taken whole from such parts, which are trusted only once they agree: one more
    // start than flags, from 0 rising by at least one a row to the buffer's size, a NUL ending
    // each row, flags of 0 or 1, and nothing but the NUL in a Null row. Else nullopt.
    static std::optional<TextColumn> adopt(
        std::string buffer, std::vector<std::uint32_t> starts, std::vector<std::uint8_t> nulls);
    // The same with the text left where it is, in memory that `keep` holds for as long as the
    // column (or a copy of it) reads it; the text is copied only when the column first changes.
    // Without keep the text is copied at once.
    static std::optional<TextColumn> adopt(std::string_view text, std::shared_ptr<const void> keep,
        std::vector<std::uint32_t> starts, std::vector<std::uint8_t> nulls);

private:
    void finishAppend(std::size_t at, bool present);
    // Before any change: text still in memory kept elsewhere is copied into the buffer first.
    void own();
    void readBuffer() { m_text = m_buffer; }

    std::string m_buffer;
    // What the rows are read from: the buffer, or text in memory that m_keep holds.
    std::string_view m_text { m_buffer };
    std::shared_ptr<const void> m_keep;
    // Each row's start, then the buffer's end: four bytes a row, so a column holds up to 4 GiB.
    std::vector<std::uint32_t> m_start { 0 };
    std::vector<std::uint8_t> m_null;
};

// The rows of a book: the numbers as they are, the text stored once, as UTF-8. A page or a list
// line converts only the rows it shows.
class SectionRows {
public:
    static SectionRows fromRecords(const std::vector<SectionRecord>& records);
    void reserve(std::size_t rows, std::size_t textBytes);
    void append(const SectionRecord& row);
    // Straight from a reader that has the text as UTF-8 already.
    void append(qint64 id, qint64 page, std::optional<std::string_view> roman,
        std::optional<std::string_view> body, std::optional<std::string_view> note);

    std::size_t size() const { return m_id.size(); }
    bool empty() const { return m_id.empty(); }
    qint64 id(std::size_t row) const { return m_id[row]; }
    qint64 page(std::size_t row) const { return m_page[row]; }
    const std::vector<qint64>& ids() const { return m_id; }
    const std::vector<qint64>& pages() const { return m_page; }
    // Rows made of their columns whole; nullopt unless every column has a row for each ID.
    static std::optional<SectionRows> adopt(std::vector<qint64> ids, std::vector<qint64> pages,
        TextColumn roman, TextColumn body, TextColumn note);
    // Roman, Body or Note.
    const TextColumn& column(Field field) const;
    std::optional<QString> text(std::size_t row, Field field) const;
    SectionRecord record(std::size_t row) const;
    // Every row converted, for tools and tests that walk a whole book.
    std::vector<SectionRecord> records() const;

    void setNote(std::size_t row, const std::optional<QString>& note);
    // Reading order is ascending ID; rows of one ID keep the order they came in.
    bool isSortedById() const;
    void sortById();

private:
    std::vector<qint64> m_id;
    std::vector<qint64> m_page;
    TextColumn m_roman;
    TextColumn m_body;
    TextColumn m_note;
};

} // namespace tessaly
