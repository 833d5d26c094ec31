#include "formats/jetanswer.h"

#include <QCoreApplication>
#include <cstring>

namespace tessaly::jet::answer {

namespace {

    constexpr quint32 kMagic = 0x31524a54; // "TJR1"
    constexpr quint32 kEnd = 0x21444e45; // "END!"
    constexpr quint8 kRows = 0;
    constexpr quint8 kError = 1;
    constexpr quint8 kRoom = 2;

    class Writer {
    public:
        Writer(char* base, qint64 capacity)
            : m_base(base)
            , m_capacity(capacity)
        {
        }
        template <typename T> void word(T v) { put(&v, qint64(sizeof v)); }
        template <typename T> void array(const std::vector<T>& v)
        {
            put(v.data(), qint64(v.size() * sizeof(T)));
        }
        void put(const void* data, qint64 n)
        {
            if (!m_fits || n > m_capacity - m_size) {
                m_fits = false;
                return;
            }
            if (n > 0)
                std::memcpy(m_base + m_size, data, std::size_t(n));
            m_size += n;
        }
        qint64 size() const { return m_fits ? m_size : -1; }

    private:
        char* m_base;
        qint64 m_capacity;
        qint64 m_size = 0;
        bool m_fits = true;
    };

    // Takes the answer apart without trusting any of it: a length past what is left stops it.
    class Reader {
    public:
        explicit Reader(std::string_view bytes)
            : m_bytes(bytes)
        {
        }
        bool ok() const { return m_ok; }
        bool atEnd() const { return m_ok && m_pos == m_bytes.size(); }
        std::size_t left() const { return m_bytes.size() - m_pos; }

        template <typename T> T word()
        {
            T v {};
            if (take(sizeof v))
                std::memcpy(&v, m_bytes.data() + m_pos - sizeof v, sizeof v);
            return v;
        }
        template <typename T> std::vector<T> array(std::size_t count)
        {
            if (!m_ok || count > left() / sizeof(T)) {
                m_ok = false;
                return {};
            }
            std::vector<T> v(count);
            take(count * sizeof(T));
            if (count > 0)
                std::memcpy(
                    v.data(), m_bytes.data() + m_pos - count * sizeof(T), count * sizeof(T));
            return v;
        }
        std::string_view bytes(qint64 count)
        {
            if (!m_ok || count < 0 || quint64(count) > left()) {
                m_ok = false;
                return {};
            }
            const std::string_view v = m_bytes.substr(m_pos, std::size_t(count));
            take(std::size_t(count));
            return v;
        }
        QString text()
        {
            const std::vector<char16_t> units = array<char16_t>(word<quint32>());
            if (!m_ok)
                return {};
            return QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size()));
        }

    private:
        bool take(std::size_t n)
        {
            if (!m_ok || left() < n) {
                m_ok = false;
                return false;
            }
            m_pos += n;
            return true;
        }

        std::string_view m_bytes;
        std::size_t m_pos = 0;
        bool m_ok = true;
    };

    std::optional<TextColumn> readColumn(
        Reader& r, std::size_t rows, const std::shared_ptr<const void>& keep)
    {
        const auto textBytes = r.word<qint64>();
        std::vector<std::uint32_t> starts = r.array<std::uint32_t>(rows + 1);
        std::vector<std::uint8_t> nulls = r.array<std::uint8_t>(rows);
        const std::string_view text = r.bytes(textBytes);
        if (!r.ok())
            return std::nullopt;
        if (keep)
            return TextColumn::adopt(text, keep, std::move(starts), std::move(nulls));
        return TextColumn::adopt(std::string(text), std::move(starts), std::move(nulls));
    }

    void writeColumn(Writer& w, const TextColumn& column)
    {
        w.word(qint64(column.size()));
        w.array(column.starts());
        w.array(column.nullFlags());
        w.put(column.data(), qint64(column.size()));
    }

} // namespace

qint64 sizeOfRows(const BookRows& book)
{
    const SectionRows& rows = book.rows;
    qint64 size = 4 + 1 + 1 + 8 + 16 * qint64(rows.size()) + 4;
    for (const Field field : { Field::Roman, Field::Body, Field::Note }) {
        const TextColumn& column = rows.column(field);
        size += 8 + qint64(column.starts().size() * 4 + column.nullFlags().size() + column.size());
    }
    return size;
}

qint64 writeRows(const BookRows& book, char* base, qint64 capacity)
{
    Writer w(base, capacity);
    const SectionRows& rows = book.rows;
    w.word(kMagic);
    w.word(kRows);
    w.word(quint8(book.format));
    w.word(qint64(rows.size()));
    w.array(rows.ids());
    w.array(rows.pages());
    for (const Field field : { Field::Roman, Field::Body, Field::Note })
        writeColumn(w, rows.column(field));
    w.word(kEnd);
    return w.size();
}

qint64 writeError(const QString& message, char* base, qint64 capacity)
{
    Writer w(base, capacity);
    w.word(kMagic);
    w.word(kError);
    w.word(quint32(message.size()));
    w.put(message.utf16(), message.size() * qint64(sizeof(char16_t)));
    w.word(kEnd);
    return w.size();
}

qint64 writeRoomNeeded(qint64 need, char* base, qint64 capacity)
{
    Writer w(base, capacity);
    w.word(kMagic);
    w.word(kRoom);
    w.word(need);
    w.word(kEnd);
    return w.size();
}

std::optional<qint64> roomNeeded(std::string_view answer)
{
    Reader r(answer);
    if (r.word<quint32>() != kMagic || r.word<quint8>() != kRoom)
        return std::nullopt;
    const auto need = r.word<qint64>();
    if (r.word<quint32>() != kEnd || !r.atEnd() || need <= 0)
        return std::nullopt;
    return need;
}

void damaged(const QString& path, const QString& why)
{
    throw BookError(QCoreApplication::translate("tessaly::JetReader", "%1 is damaged: %2.")
                        .arg(shownPath(path), why));
}

BookRows parse(
    const QString& path, std::string_view answer, const std::shared_ptr<const void>& keep)
{
    Reader r(answer);
    if (r.word<quint32>() != kMagic)
        damaged(
            path, QCoreApplication::translate("tessaly::JetReader", "the reader gave no answer"));
    const auto kind = r.word<quint8>();
    if (kind == kError) {
        const QString message = r.text();
        if (r.ok() && r.word<quint32>() == kEnd && r.atEnd())
            throw BookError(message);
    } else if (kind == kRows) {
        BookRows book;
        const auto format = r.word<quint8>();
        const auto count = r.word<qint64>();
        if (format == quint8(BookFormat::Jet3) || format == quint8(BookFormat::Jet4)
            || format == quint8(BookFormat::Ace))
            book.format = BookFormat(format);
        // Each row takes at least 8 + 8 + 3 × (4 + 1 + 1) bytes of the answer.
        if (r.ok() && book.format != BookFormat::Unknown && count >= 0
            && quint64(count) <= r.left() / 34) {
            const auto rows = std::size_t(count);
            std::vector<qint64> ids = r.array<qint64>(rows);
            std::vector<qint64> pages = r.array<qint64>(rows);
            std::optional<TextColumn> roman = readColumn(r, rows, keep);
            std::optional<TextColumn> body = roman ? readColumn(r, rows, keep) : std::nullopt;
            std::optional<TextColumn> note = body ? readColumn(r, rows, keep) : std::nullopt;
            if (note && r.word<quint32>() == kEnd && r.atEnd()) {
                std::optional<SectionRows> adopted = SectionRows::adopt(std::move(ids),
                    std::move(pages), std::move(*roman), std::move(*body), std::move(*note));
                if (adopted) {
                    book.rows = std::move(*adopted);
                    return book;
                }
            }
        }
    }
    damaged(
        path, QCoreApplication::translate("tessaly::JetReader", "the reader's answer is garbled"));
}

} // namespace tessaly::jet::answer
