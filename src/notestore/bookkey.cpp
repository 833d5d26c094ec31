#include "notestore/bookkey.h"

#include "base/backgroundvalue.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <array>
#include <string>
#include <vector>

namespace tessaly {

namespace {

    // The rows are hashed in this many parts of nearly equal row counts, and the parts' hashes
    // in turn: the parts of a large book are hashed on threads of their own, and the key does not
    // depend on how many there were.
    constexpr std::size_t kParts = 8;
    // Below this much text one thread hashes every part sooner than threads could start.
    constexpr std::size_t kThreadedBytes = 512 * 1024;
    constexpr std::size_t kFlushBytes = 64 * 1024;

    void appendNumber(std::string& out, qint64 value)
    {
        std::array<char, 8> bytes;
        qToLittleEndian(value, bytes.data());
        out.append(bytes.data(), bytes.size());
    }

    // Null and empty text hash apart, and a length before each text keeps one row's text from
    // running into the next.
    void appendText(std::string& out, const TextColumn& column, std::size_t row)
    {
        if (column.isNull(row)) {
            out.push_back('\0');
            return;
        }
        const std::string_view text = column.utf8(row);
        out.push_back('\1');
        appendNumber(out, qint64(text.size()));
        out.append(text);
    }

    QByteArray hashRows(const SectionRows& rows, std::size_t first, std::size_t end)
    {
        QCryptographicHash hash(QCryptographicHash::Blake2b_256);
        const TextColumn& roman = rows.column(Field::Roman);
        const TextColumn& body = rows.column(Field::Body);
        std::string buffer;
        buffer.reserve(kFlushBytes * 2);
        for (std::size_t row = first; row < end; ++row) {
            appendNumber(buffer, rows.id(row));
            appendNumber(buffer, rows.page(row));
            appendText(buffer, roman, row);
            appendText(buffer, body, row);
            if (buffer.size() >= kFlushBytes) {
                hash.addData(QByteArrayView(buffer.data(), qsizetype(buffer.size())));
                buffer.clear();
            }
        }
        hash.addData(QByteArrayView(buffer.data(), qsizetype(buffer.size())));
        return hash.result();
    }

} // namespace

QString bookTextKey(const SectionRows& rows)
{
    const std::size_t count = rows.size();
    const auto partStart = [count](std::size_t part) { return count * part / kParts; };
    std::array<QByteArray, kParts> partHashes;
    const std::size_t textBytes
        = rows.column(Field::Roman).size() + rows.column(Field::Body).size();
    if (textBytes < kThreadedBytes) {
        for (std::size_t part = 0; part < kParts; ++part)
            partHashes[part] = hashRows(rows, partStart(part), partStart(part + 1));
    } else {
        std::vector<BackgroundValue<QByteArray>> others;
        others.reserve(kParts - 1);
        for (std::size_t part = 1; part < kParts; ++part)
            others.emplace_back([&rows, from = partStart(part), to = partStart(part + 1)] {
                return hashRows(rows, from, to);
            });
        partHashes[0] = hashRows(rows, partStart(0), partStart(1));
        for (std::size_t part = 1; part < kParts; ++part)
            partHashes[part] = others[part - 1].get();
    }
    QCryptographicHash whole(QCryptographicHash::Blake2b_256);
    std::string count8;
    appendNumber(count8, qint64(count));
    whole.addData(QByteArrayView(count8.data(), qsizetype(count8.size())));
    for (const QByteArray& part : partHashes)
        whole.addData(part);
    return QStringLiteral("text-blake2b:") + QString::fromLatin1(whole.result().toHex());
}

} // namespace tessaly
